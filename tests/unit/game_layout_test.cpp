/*
 * Opens the shipped scenes with the default assets and checks that the parts the components point
 * to exist and lie where they should. SetUp loads the loading scene for its controllers, and
 * openGames then sets mode and level on them before it loads the playing scene. The tests turn
 * objects into boxes in canvas units and compare those with each other, with the header or with a
 * card's frame. The component pointers are static and belong to the scene last opened, so each
 * test reads them after openGames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/control_data.h"
#include "core/control_games.h"
#include "field/game_header.h"
#include "field/game_play.h"
#include "field/game_score.h"
#include "field/game_tile_line.h"
#include "field/game_vibrate.h"
#include "field/items.h"
#include "field/mission_tab.h"
#include "field/object_combo.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/assets.h"
#include "platform/object/rect_transform.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "probe.h"
#include "screens/game_outoflife.h"
#include "screens/gameover.h"

namespace {

// The shipped playing scene, opened the way the game opens it: the loading
// scene's controllers first, then "SceneGames" in a mode, every item owned.
class GameLayoutTest : public WorldTest {
protected:
    std::string storeDir;

    // A failed ASSERT in SetUp makes googletest skip the test body, so the tests can use
    // ControlData without checking it again.
    void SetUp() override {
        WorldTest::SetUp();
        Assets::setRoot(SWATTER_DEFAULT_ASSETS);
        char pattern[] = "/tmp/swatter-layout-XXXXXX";
        storeDir = mkdtemp(pattern);
        Store::main().open(storeDir + "/store.json");
        Log::setQuiet(true);
        ASSERT_TRUE(SceneManager::loadNow("SceneLoading"));
        frame();
        ASSERT_NE(ControlData::mControlData, nullptr);
        // The loop needs the item constants to be consecutive, with ice first and bomb last; level
        // 1 is enough to own an item.
        for (int item = ControlData::ItemIce; item <= ControlData::ItemBomb; ++item)
            ControlData::mControlData->runItemLvSet(item, 1);
    }
    void TearDown() override {
        // The scene goes first, while the log is still muted and the store directory still exists.
        world.clearScene();
        Log::setQuiet(false);
        WorldTest::TearDown();
        std::filesystem::remove_all(storeDir);
    }
    // Mode and level go in before the load, because the scene's components read them as they
    // start. Called again in one test, this opens the scene anew, so pointers taken from the
    // earlier one must be fetched again.
    void openGames(int mode, int level = 1) {
        ControlGames::mCG->mMode = mode;
        ControlData::mControlData->inLvPlay = level;
        ASSERT_TRUE(SceneManager::loadNow("SceneGames"));
        for (int i = 0; i < 4; ++i) frame();  // starts, and the level script read
        ASSERT_NE(GameHeader::mGH, nullptr);
    }
    // A null pointer counts as not shown, and so does an active object under a hidden parent.
    static bool shown(const Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool shown(const GameObject* go) { return go && go->activeInHierarchy(); }
};

// An upright rectangle with y growing upwards: lo is the lower left corner and hi the upper right
// one.
struct Box {
    std::string name;
    Vec2 lo, hi;  // canvas units
};

// Maps two opposite corners to the canvas and sorts their coordinates, so lo stays below hi even
// when a negative scale swaps them. Two corners are enough as long as the rectangle stays upright.
Box canvasBox(const GameObject* go) {
    const RectTransform& r = go->rect();
    const Affine m = r.canvasMatrix();
    const Vec2 a = m.apply(r.rectMin()), b = m.apply(r.rectMax());
    return {go->name, {std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

// The comparisons are strict, so boxes that only touch do not overlap: one from 0 to 10 and one
// from 10 to 20 fail 10 < 10.
bool overlap(const Box& p, const Box& q) {
    return p.lo.x < q.hi.x && q.lo.x < p.hi.x && p.lo.y < q.hi.y && q.lo.y < p.hi.y;
}

// ASSERT guards what a later line dereferences; the other checks use EXPECT, so one run reports
// several missing parts.
TEST_F(GameLayoutTest, EveryPartTheComponentsReachIsInTheScene) {
    openGames(MODE_ENDLESS);
    const GameHeader& h = *GameHeader::mGH;
    EXPECT_NE(h.getComponent<Image>(), nullptr) << "the header's background";
    EXPECT_NE(h.mTextLevels, nullptr);
    EXPECT_NE(h.mTextScoreBest, nullptr);
    EXPECT_NE(h.mBarTile, nullptr);
    EXPECT_NE(h.mBarTileFill, nullptr);
    EXPECT_NE(h.mTileText, nullptr);
    EXPECT_GT(h.mScorePass, 0) << "the bar's fill divides by the preset target until the script sets it";
    ASSERT_EQ(h.arrImgHeart.size(), 3u);
    for (const Image* heart : h.arrImgHeart) EXPECT_NE(heart, nullptr);
    ASSERT_EQ(h.arrItemEff.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const HeaderItemAttack* gauge = h.arrItemEff[i] ? h.arrItemEff[i]->getComponent<HeaderItemAttack>() : nullptr;
        ASSERT_NE(gauge, nullptr) << i;
        EXPECT_EQ(gauge->mType, i) << "gauges in the order ice, fire, bomb";
        ASSERT_NE(gauge->mImgFill, nullptr) << i;
        EXPECT_EQ(gauge->mImgFill->fillMethod, "radial") << i;
        EXPECT_NE(gauge->mTextPercent, nullptr) << i;
    }

    const GameScore* score = GameScore::mGS;
    ASSERT_NE(score, nullptr);
    EXPECT_GE(score->arrScore.size(), 8u);
    // The set keeps one of each pointer, so its size equals the list's only when no pop-up is
    // listed twice.
    const std::set<const GameScoreText*> pool(score->arrScore.begin(), score->arrScore.end());
    EXPECT_EQ(pool.size(), score->arrScore.size()) << "a pop-up listed twice";
    for (const GameScoreText* popup : score->arrScore) {
        ASSERT_NE(popup, nullptr);
        EXPECT_NE(popup->getComponent<Text>(), nullptr);
    }
    EXPECT_EQ(score->mGameTouch.path(), "fx/TouchMark");
    EXPECT_EQ(score->mGameDead.path(), "fx/DeadMark");

    const ObjectCombo* combo = ObjectCombo::mOC;
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(combo->ani, nullptr);
    for (const char* name : {"double", "triple", "multi", "ultra", "rampage", "perfect", "cool", "bad"}) {
        const AnimClip* clip = combo->ani->find(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->length(), 0) << name;
        // A clip may show pictures or a text label; it fails only when it has neither.
        EXPECT_FALSE(clip->frames.empty() && clip->label.empty()) << name << " shows nothing";
        // This must stop the test on an empty list, since back() on an empty vector is undefined.
        ASSERT_FALSE(clip->keys.empty()) << name;
        EXPECT_EQ(clip->keys.back().alpha, 0) << name << " must fade out: a one-shot holds its last pose";
    }

    // The shake moves the field with its bugs, not the header.
    ASSERT_NE(GameVibrate::mGV, nullptr);
    // The shaking component sits on the same object as GamePlay. The loop climbs from the header
    // to the root and must not meet that object, or the header would move with it.
    EXPECT_NE(GameVibrate::mGV->getComponent<GamePlay>(), nullptr);
    for (const GameObject* up = h.gameObject(); up; up = up->parent())
        EXPECT_NE(up, GameVibrate::mGV->gameObject()) << "the header shakes";

    ASSERT_NE(GameTileLine::mGTL, nullptr);
    EXPECT_LT(GameTileLine::mGTL->mDis10, GameTileLine::mGTL->mDis5);
}

TEST_F(GameLayoutTest, TheMissionRowShowsItsKindAndCount) {
    openGames(MODE_MISSION, 3);  // GM3: two targets
    const MissionTab* tab = MissionTab::mMissionTab;
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->arrItemTabs.size(), 2u);
    for (const MissionTabItem* row : tab->arrItemTabs) {
        ASSERT_NE(row, nullptr);
        ASSERT_NE(row->mImg, nullptr);
        ASSERT_NE(row->mTextAmount, nullptr);
        // The picture follows from the bug kind, so a row for kind 3 must use art/m/ig3.svg.
        EXPECT_EQ(row->mImg->sprite.path(), "art/m/ig" + std::to_string(row->inBug) + ".svg");
        EXPECT_EQ(row->mTextAmount->text, "0/5");
        ASSERT_NE(row->mObjDone, nullptr);
        EXPECT_FALSE(row->mObjDone->activeSelf()) << "the tick waits for the target";
    }
    // A met target shows its tick.
    MissionTabItem* first = tab->arrItemTabs[0];
    // The kills go straight to the first row, not through MissionTab. Five of its own kind take it
    // from 0/5 to its target, while the second row gets none and must stay without a tick.
    for (int i = 0; i < 5; ++i) first->addBug(first->inBug);
    EXPECT_TRUE(first->mObjDone->activeSelf());
    EXPECT_FALSE(tab->arrItemTabs[1]->mObjDone->activeSelf());
    // The rows hang below the header, inside the canvas.
    const Box header = canvasBox(GameHeader::mGH->gameObject());
    for (const MissionTabItem* row : tab->arrItemTabs) {
        const Box b = canvasBox(row->gameObject());
        // With y growing upwards, the row's top edge may touch the header's lower edge but not
        // pass it.
        EXPECT_LE(b.hi.y, header.lo.y) << "row under the header";
        EXPECT_GE(b.lo.x, -405) << "row inside the canvas";
        EXPECT_LE(b.hi.x, 405) << "row inside the canvas";
    }
}

// Which header parts each mode shows, every item owned; the shown parts sit
// inside the header without covering each other, and above the touch band,
// so that the header's buttons never take a tap meant for a bug.
TEST_F(GameLayoutTest, EachModeShowsItsHeaderPartsApart) {
    // One mode and what its header must show; the gauges are in the order ice, fire, bomb.
    struct Case {
        int mode;
        bool hearts, levels, best, tileBar;
        bool gauges[3];
        bool thunder;
        float backgroundAlpha;
    };
    const Case cases[] = {
        {MODE_PLAY, true, true, false, false, {true, true, true}, true, 1},
        {MODE_ENDLESS, true, true, true, false, {true, true, true}, true, 1},
        {MODE_MISSION, true, false, false, false, {true, false, false}, true, 1},
        {MODE_RELAX, false, false, false, false, {true, true, true}, true, 0},
        {MODE_TILE, false, false, false, true, {false, false, false}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        // Each pass loads the scene again, so the header reference below is taken afresh and the
        // boxes of the last mode are dropped.
        openGames(c.mode, c.mode == MODE_TILE || c.mode == MODE_MISSION ? 2 : 1);
        const GameHeader& h = *GameHeader::mGH;
        std::vector<Box> parts;
        // Checks one part and keeps its box only if it is shown, so hidden parts may share a place
        // with shown ones. The ASSERT leaves just this lambda, which is why the lambda returns
        // nothing.
        auto expectShown = [&](const GameObject* go, bool want) {
            ASSERT_NE(go, nullptr);
            EXPECT_EQ(shown(go), want) << go->name;
            if (shown(go)) parts.push_back(canvasBox(go));
        };
        for (const Image* heart : h.arrImgHeart) expectShown(heart->gameObject(), c.hearts);
        expectShown(h.mTextLevels->gameObject(), c.levels);
        expectShown(h.mTextScoreBest->gameObject(), c.best);
        expectShown(h.mBarTile, c.tileBar);
        for (int i = 0; i < 3; ++i) expectShown(h.arrItemEff[i], c.gauges[i]);
        expectShown(h.mBtnThunder, c.thunder);
        const GameObject* pause = world.find("BtnPause");
        expectShown(pause, true);
        // The expected values 0 and 1 are exact in a float, so plain equality will do.
        EXPECT_EQ(h.getComponent<Image>()->color.a, c.backgroundAlpha);

        const Box header = canvasBox(h.gameObject());
        // A height of 2.5 world units would give 250 here. A part may rest on this line but not
        // reach below it.
        const float bandTop = ObjectCombo::mY_Max * 100;  // world to canvas units
        for (size_t i = 0; i < parts.size(); ++i) {
            EXPECT_GE(parts[i].lo.y, bandTop) << parts[i].name << " reaches into the touch band";
            EXPECT_GE(parts[i].lo.x, header.lo.x) << parts[i].name;
            EXPECT_LE(parts[i].hi.x, header.hi.x) << parts[i].name;
            EXPECT_GE(parts[i].lo.y, header.lo.y) << parts[i].name;
            EXPECT_LE(parts[i].hi.y, header.hi.y) << parts[i].name;
            // Starting at i + 1 compares each pair once and no part with itself; three parts give
            // three pairs.
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(overlap(parts[i], parts[j])) << parts[i].name << " covers " << parts[j].name;
        }
    }
}

// The content area of the card picture (art/ui/panel.svg, 680 x 760, y
// down): its inner frame runs from (36, 170) to (640, 716).
Box innerFrame(const Box& card) {
    // The picture measures y from its top and the canvas from below, so y is taken off the card's
    // upper edge. A 680 x 760 card centred on zero gives a frame from (-304, -336) to (300, 210);
    // a card of another size scales these in proportion.
    const float w = card.hi.x - card.lo.x, h = card.hi.y - card.lo.y;
    return {"frame", {card.lo.x + w * 36 / 680, card.hi.y - h * 716 / 760},
            {card.lo.x + w * 640 / 680, card.hi.y - h * 170 / 760}};
}

// The shown pictures and labels under a card, but those in its title band.
std::vector<Box> cardParts(const GameObject* card, const std::set<std::string>& band) {
    // Walks the tree below the card with a stack of objects still to visit. The card itself is not
    // listed, and the order of the result does not follow the scene.
    std::vector<Box> parts;
    std::vector<const GameObject*> open{card};
    while (!open.empty()) {
        const GameObject* go = open.back();
        open.pop_back();
        for (size_t i = 0; i < go->childCount(); ++i) {
            const GameObject* child = go->child(i);
            // Skipping a child here also skips all that hangs below it, so one name in the band
            // leaves out a whole title group.
            if (!child->activeInHierarchy() || band.count(child->name)) continue;
            // Objects without a graphic add no box but are still searched, since their children
            // may draw.
            if (child->getComponent<Graphic>()) parts.push_back(canvasBox(child));
            open.push_back(child);
        }
    }
    return parts;
}

// An edge exactly on the frame's edge counts as inside.
void expectInside(const Box& part, const Box& frame) {
    EXPECT_GE(part.lo.x, frame.lo.x) << part.name;
    EXPECT_LE(part.hi.x, frame.hi.x) << part.name;
    EXPECT_GE(part.lo.y, frame.lo.y) << part.name;
    EXPECT_LE(part.hi.y, frame.hi.y) << part.name;
}

// The game-end panel (won, lost, and after its ad paid), the out-of-lives
// offer and the rating panel keep every part inside the card's frame, none on
// its border; the game-end card ends below its lowest part, so no gap is left
// where the ad button was.
TEST_F(GameLayoutTest, EachPanelKeepsItsPartsInsideTheFrameOfItsCard) {
    struct Case {
        const char* what;
        bool win;
        bool adWatched;
    };
    for (const Case c : {Case{"won", true, false}, Case{"lost", false, false}, Case{"lost, ad paid", false, true}}) {
        SCOPED_TRACE(c.what);
        // Each case opens the scene anew, so no panel state carries over from the case before, and
        // mGameover is read after the load.
        openGames(MODE_PLAY, 2);
        Gameover* end = Gameover::mGameover;
        ASSERT_NE(end, nullptr);
        end->showGameEnd(c.win, 40);
        end->showBody();
        // The ad's reward comes after the panel is up, as it changes a panel already shown.
        if (c.adWatched) end->mmmShowAdsCompleted();
        ASSERT_NE(end->mCard, nullptr);
        const GameObject* card = end->mCard->gameObject();
        const Box frame = innerFrame(canvasBox(card));
        // Starts at the frame's top, so a card without parts fails the gap check below instead of
        // passing it: for a 680 x 760 card the gap would be 546.
        float lowest = frame.hi.y;
        for (const Box& part : cardParts(card, {"Score"})) {
            expectInside(part, frame);
            lowest = std::min(lowest, part.lo.y);
        }
        // The gap runs from the frame's lower edge up to the lowest part; 59 units pass and 60
        // fail.
        EXPECT_LT(lowest - frame.lo.y, 60) << "a gap under the lowest part";
    }

    // The out-of-lives offer, and the rating panel the game-end panel puts up.
    openGames(MODE_PLAY, 2);
    ASSERT_NE(GameOutoflife::mGameOutoflife, nullptr);
    GameOutoflife::mGameOutoflife->mShowBuyLife();
    // The rating panel is made straight from the prefab that the game-end panel refers to, so no
    // game has to end first.
    GameObject* rates = Resources::instantiate(Gameover::mGameover->mRatePanel, nullptr);
    ASSERT_NE(rates, nullptr);
    struct Panel {
        const GameObject* card;
        const char* band;  // the title in the card's band
    };
    // Both entries rely on the card being the first child of its panel; another child put before
    // it would be measured instead.
    for (const Panel p : {Panel{GameOutoflife::mGameOutoflife->gameObject()->child(0), "Title"},
                          Panel{rates->child(0), "Header"}}) {
        SCOPED_TRACE(p.card->parent()->name);
        const Box frame = innerFrame(canvasBox(p.card));
        // The close button is left out along with the title, so it may sit outside the inner
        // frame.
        for (const Box& part : cardParts(p.card, {p.band, "BtnClose"})) expectInside(part, frame);
    }
}

}  // namespace
