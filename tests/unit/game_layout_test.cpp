#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/control_data.h"
#include "core/control_games.h"
#include "core/game_header.h"
#include "core/game_play.h"
#include "core/game_tile_line.h"
#include "core/mission_tab.h"
#include "field/game_score.h"
#include "field/game_vibrate.h"
#include "field/items.h"
#include "field/object_combo.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/assets.h"
#include "platform/object/rect_transform.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "probe.h"

namespace {

// The shipped playing scene, opened the way the game opens it: the loading
// scene's controllers first, then "SceneGames" in a mode, every item owned.
class GameLayoutTest : public WorldTest {
protected:
    std::string storeDir;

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
        for (int item = ControlData::ItemIce; item <= ControlData::ItemBomb; ++item)
            ControlData::mControlData->runItemLvSet(item, 1);
    }
    void TearDown() override {
        world.clearScene();
        Log::setQuiet(false);
        WorldTest::TearDown();
        std::filesystem::remove_all(storeDir);
    }
    void openGames(int mode, int level = 1) {
        ControlGames::mCG->mMode = mode;
        ControlData::mControlData->inLvPlay = level;
        ASSERT_TRUE(SceneManager::loadNow("SceneGames"));
        for (int i = 0; i < 4; ++i) frame();  // starts, and the level script read
        ASSERT_NE(GameHeader::mGH, nullptr);
    }
    static bool shown(const Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool shown(const GameObject* go) { return go && go->activeInHierarchy(); }
};

struct Box {
    std::string name;
    Vec2 lo, hi;  // canvas units
};

Box canvasBox(const GameObject* go) {
    const RectTransform& r = go->rect();
    const Affine m = r.canvasMatrix();
    const Vec2 a = m.apply(r.rectMin()), b = m.apply(r.rectMax());
    return {go->name, {std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

bool overlap(const Box& p, const Box& q) {
    return p.lo.x < q.hi.x && q.lo.x < p.hi.x && p.lo.y < q.hi.y && q.lo.y < p.hi.y;
}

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
        EXPECT_FALSE(clip->frames.empty() && clip->label.empty()) << name << " shows nothing";
        ASSERT_FALSE(clip->keys.empty()) << name;
        EXPECT_EQ(clip->keys.back().alpha, 0) << name << " must fade out: a one-shot holds its last pose";
    }

    // The shake moves the field with its bugs, not the header.
    ASSERT_NE(GameVibrate::mGV, nullptr);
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
        EXPECT_EQ(row->mImg->sprite.path(), "art/m/ig" + std::to_string(row->inBug) + ".svg");
        EXPECT_EQ(row->mTextAmount->text, "0/5");
        ASSERT_NE(row->mObjDone, nullptr);
        EXPECT_FALSE(row->mObjDone->activeSelf()) << "the tick waits for the target";
    }
    // A met target shows its tick.
    MissionTabItem* first = tab->arrItemTabs[0];
    for (int i = 0; i < 5; ++i) first->addBug(first->inBug);
    EXPECT_TRUE(first->mObjDone->activeSelf());
    EXPECT_FALSE(tab->arrItemTabs[1]->mObjDone->activeSelf());
    // The rows hang below the header, inside the canvas.
    const Box header = canvasBox(GameHeader::mGH->gameObject());
    for (const MissionTabItem* row : tab->arrItemTabs) {
        const Box b = canvasBox(row->gameObject());
        EXPECT_LE(b.hi.y, header.lo.y) << "row under the header";
        EXPECT_GE(b.lo.x, -405) << "row inside the canvas";
        EXPECT_LE(b.hi.x, 405) << "row inside the canvas";
    }
}

// Which header parts each mode shows, every item owned; the shown parts sit
// inside the header without covering each other.
TEST_F(GameLayoutTest, EachModeShowsItsHeaderPartsApart) {
    struct Case {
        int mode;
        bool hearts, levels, best, tileBar;
        bool gauges[3];
        float backgroundAlpha;
    };
    const Case cases[] = {
        {MODE_PLAY, true, true, false, false, {true, true, true}, 1},
        {MODE_ENDLESS, true, true, true, false, {true, true, true}, 1},
        {MODE_MISSION, true, false, false, false, {true, false, false}, 1},
        {MODE_RELAX, false, false, false, false, {true, true, true}, 0},
        {MODE_TILE, false, false, false, true, {false, false, false}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        openGames(c.mode, c.mode == MODE_TILE || c.mode == MODE_MISSION ? 2 : 1);
        const GameHeader& h = *GameHeader::mGH;
        std::vector<Box> parts;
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
        const GameObject* pause = world.find("BtnPause");
        expectShown(pause, true);
        EXPECT_EQ(h.getComponent<Image>()->color.a, c.backgroundAlpha);

        const Box header = canvasBox(h.gameObject());
        for (size_t i = 0; i < parts.size(); ++i) {
            EXPECT_GE(parts[i].lo.x, header.lo.x) << parts[i].name;
            EXPECT_LE(parts[i].hi.x, header.hi.x) << parts[i].name;
            EXPECT_GE(parts[i].lo.y, header.lo.y) << parts[i].name;
            EXPECT_LE(parts[i].hi.y, header.hi.y) << parts[i].name;
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(overlap(parts[i], parts[j])) << parts[i].name << " covers " << parts[j].name;
        }
    }
}

}  // namespace
