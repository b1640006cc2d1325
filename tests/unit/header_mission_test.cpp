/*
 * Plays short level scripts on the field and reads back what the header and the mission rows show.
 * A test starts a field in a mode, changes hearts, score or kills, and runs a frame so that the
 * header takes up the change before the labels are read. Parts are looked up by object name, so
 * renaming one in the Hud breaks these helpers. The tables hold one case per mode or mission, and
 * their names or modes appear in the test output.
 */
#include <gtest/gtest.h>

#include <array>

#include "field_fixture.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {
class HeaderTest : public FieldTest {
protected:
    // The second argument also finds inactive objects, which the checks for hidden parts need.
    GameObject* named(const char* name) const { return world.find(name, true); }
    // Reads the part's own switch and ignores whether a parent is hidden.
    bool shown(const char* name) const { return named(name)->activeSelf(); }
    std::string label(const char* name) const { return named(name)->getComponent<Text>()->text; }
    std::vector<std::string> rows() const {
        std::vector<std::string> texts;
        for (MissionTabItem* row : MissionTab::mMissionTab->arrItemTabs) texts.push_back(row->mTextAmount->text);
        return texts;
    }
    // A kill by a tap: a bug of the kind under a tap.
    void tapKill(int kind) {
        // The frame between the two calls lets the bug take its place before the tap comes. A
        // world unit is 100 canvas units, so the tap at (-3, -3) lands on the bug at (-300, -300).
        still(kind, {-300, -300});
        frame();
        record({-3, -3});
        frame();
    }
};

// ---- Missions ----

TEST_F(HeaderTest, AMetTargetStaysAtItsMaximumAndCostsNothingMore) {
    // Each MT gives a bug kind and an amount: three of kind 3 and one of kind 4, hence the rows
    // 0/3 and 0/1.
    startField(MODE_MISSION, "B 0 0 MT 3 3 MT 4 1");
    still(0, {300, 300});  // keeps the field from emptying
    frame();
    EXPECT_EQ(rows(), (std::vector<std::string>{"0/3", "0/1"}));
    // The fourth kill finds its row full: the count stays at 3/3, and since the kind still matches
    // a target, no heart is lost.
    const char* after[] = {"1/3", "2/3", "3/3", "3/3"};
    for (const char* shown : after) {
        tapKill(3);
        EXPECT_EQ(rows()[0], shown);
    }
    EXPECT_TRUE(MissionTab::mMissionTab->arrItemTabs[0]->isCompleted);
    EXPECT_EQ(header->inHeart, 3);
    EXPECT_EQ(status(), GAMES_PLAY);
    // This kill meets the last open target, and that ends the game as won.
    tapKill(4);
    EXPECT_EQ(status(), GAMES_END);
    EXPECT_TRUE(logged("game end: won"));
}

// One case: the kinds killed in order, then the row texts, the hearts lost out of three and
// whether the game is won.
struct Mission {
    const char* name;
    const char* targets;
    std::vector<int> kills;
    std::vector<std::string> rows;
    int heartsLost;
    bool won;
};

// googletest finds this by overload lookup and prints the name instead of the raw bytes of the
// case.
void PrintTo(const Mission& m, std::ostream* os) { *os << m.name; }

class MissionCountTest : public HeaderTest, public ::testing::WithParamInterface<Mission> {};

TEST_P(MissionCountTest, KillsCountOnEveryMatchingRow) {
    const Mission& m = GetParam();
    startField(MODE_MISSION, std::string("B 0 0 ") + m.targets);
    still(0, {300, 300});
    // Kills are reported directly, without bugs or taps, so only the counting is tested.
    for (int k : m.kills) MissionTab::mMissionTab->setBugDead(k);
    frame();
    EXPECT_EQ(rows(), m.rows);
    EXPECT_EQ(3 - header->inHeart, m.heartsLost);
    EXPECT_EQ(status() == GAMES_END, m.won);
}

// A kill of kind 5 counts on both rows, giving 1/2 and 1/1, and a second one wins. Kinds 7 and 9
// match no row and cost a heart each. A row with amount 0 still matches its kind, so kind 6 costs
// nothing and the row stays 0/0. Without targets, one kill costs a heart but leaves nothing open,
// so the game is won.
INSTANTIATE_TEST_SUITE_P(
    Kills, MissionCountTest,
    ::testing::Values(Mission{"TwoRowsOneKind", "MT 5 2 MT 5 1", {5}, {"1/2", "1/1"}, 0, false},
                      Mission{"TwoRowsBothMet", "MT 5 2 MT 5 1", {5, 5}, {"2/2", "1/1"}, 0, true},
                      Mission{"NoTargetKind", "MT 3 1 MT 4 1", {7, 9}, {"0/1", "0/1"}, 2, false},
                      Mission{"AmountZero", "MT 6 0 MT 4 1", {6}, {"0/0", "0/1"}, 0, false},
                      Mission{"NoTargetsAtAll", "", {2}, {}, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Only kills by taps count: an escape, a power item or a blast reports nothing.
TEST_F(HeaderTest, OnlyTapKillsAreReportedToTheMissions) {
    startField(MODE_MISSION, "B 0 0 MT 3 5");
    still(0, {300, 300});
    ObjectItem* escaping = still(3, {0, 0});
    ObjectItem* struck = still(3, {0, 100});
    ObjectItem* blasted = still(3, {0, 200});
    frame();
    // The three bugs are of the wanted kind, so if any of these ways were reported, the row would
    // leave 0/5.
    escaping->runMoveFinish();
    struck->runDead();
    level->mmmBombExplo(blasted->rect().worldPosition(), false);
    // Shows that the blast really hit; otherwise an unchanged row would prove nothing.
    EXPECT_EQ(blasted->mBlood, 0);
    EXPECT_EQ(rows(), (std::vector<std::string>{"0/5"}));
    EXPECT_EQ(header->inHeart, 3);
}

// ---- Header ----

TEST_F(HeaderTest, LevelPlayShowsTheLevelWithTwoDigits) {
    const std::pair<int, const char*> levels[] = {{7, "Level: 07"}, {12, "Level: 12"}, {1, "Level: 01"}, {80, "Level: 80"}};
    for (auto [lv, text] : levels) {
        makeControllers();
        ControlData::mControlData->inLvPlay = lv;
        GameObject* hud = Resources::instantiate(Resources::load("field/Hud"), nullptr);
        frame();
        EXPECT_EQ(label("Levels"), text);
        // The destroyed Hud has to be flushed before the next pass, or the lookup by name could
        // find the old label.
        world.destroy(hud);
        world.flushDestroyed();
    }
}

TEST_F(HeaderTest, EndlessShowsTheScoreAndTheBestOnceTheScorePassesIt) {
    // The stored best goes in before the field starts, since the header shows it from the first
    // check on.
    Store::main().setInt("ssb", 500);
    startField(MODE_ENDLESS);
    EXPECT_EQ(label("Levels"), "Score: 0");
    EXPECT_EQ(label("Best"), "Best: 500");
    // A score equal to the best leaves it alone; 501 is the first to move it.
    const std::tuple<int, const char*, const char*> steps[] = {
        {300, "Score: 300", "Best: 500"}, {500, "Score: 500", "Best: 500"}, {501, "Score: 501", "Best: 501"},
        {640, "Score: 640", "Best: 640"}};
    for (auto [score, text, best] : steps) {
        header->inScore = score;
        frame();
        EXPECT_EQ(label("Levels"), text);
        EXPECT_EQ(label("Best"), best);
    }
    EXPECT_EQ(ControlData::mControlData->inScoreBest, 500) << "the stored best changes only at the end";
}

// What one mode shows; the gauges are in the order ice, fire, bomb.
struct Shown {
    int mode;
    bool levels, best, bar, hearts;
    bool gauges[3];
    float backgroundAlpha;
};

void PrintTo(const Shown& s, std::ostream* os) { *os << "mode " << s.mode; }

class HeaderModeTest : public HeaderTest, public ::testing::WithParamInterface<Shown> {};

TEST_P(HeaderModeTest, EachModeShowsItsPartsOfTheHeader) {
    const Shown& s = GetParam();
    // All three items are owned, so a hidden gauge is due to the mode and not to a missing item.
    startField(s.mode, s.mode == MODE_PLAY ? "T 1000 0 1" : "", {.ice = 1, .fire = 1, .bomb = 1});
    EXPECT_EQ(shown("Levels"), s.levels);
    EXPECT_EQ(shown("Best"), s.best);
    EXPECT_EQ(shown("Bar"), s.bar);
    for (const char* heart : {"Heart0", "Heart1", "Heart2"}) EXPECT_EQ(shown(heart), s.hearts) << heart;
    const char* gauges[] = {"GaugeIce", "GaugeFire", "GaugeBomb"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(shown(gauges[i]), s.gauges[i]) << gauges[i];
    EXPECT_EQ(header->getComponent<Image>()->color.a, s.backgroundAlpha);
    // The tile mode starts with a single heart although it shows none.
    EXPECT_EQ(header->inHeart, s.mode == MODE_TILE ? 1 : 3);
    EXPECT_EQ(header->isHeart, s.mode != MODE_RELAX);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, HeaderModeTest,
    ::testing::Values(Shown{MODE_PLAY, true, false, false, true, {true, true, true}, 1},
                      Shown{MODE_ENDLESS, true, true, false, true, {true, true, true}, 1},
                      Shown{MODE_MISSION, false, false, false, true, {true, false, false}, 1},
                      Shown{MODE_RELAX, false, false, false, false, {true, true, true}, 0},
                      Shown{MODE_TILE, false, false, true, false, {false, false, false}, 0}));

TEST_F(HeaderTest, HeartsAreTintedByWhatIsLeft) {
    startField(MODE_PLAY, "T 1000 0 1");
    const Color full{1, 1, 1, 1}, lost{0.3f, 0.3f, 0.3f, 0.6f};
    // Hearts go dark from the highest index down: with two left, Heart2 is tinted and the others
    // stay full.
    const std::pair<int, std::array<bool, 3>> steps[] = {{3, {true, true, true}}, {2, {true, true, false}},
                                                         {0, {false, false, false}}};
    for (const auto& [hearts, lit] : steps) {
        header->inHeart = hearts;
        frame();
        for (int i = 0; i < 3; ++i) {
            const Color c = named(("Heart" + std::to_string(i)).c_str())->getComponent<Image>()->color;
            EXPECT_EQ(c, lit[i] ? full : lost) << hearts << " hearts, heart " << i;
        }
    }
}

// Two hearts lost in one frame from one left still raise the out-of-lives
// state, once; an ended game and relax never raise it.
TEST_F(HeaderTest, RunningOutOfHeartsRaisesTheOutOfLivesStateOncePerDrop) {
    startField(MODE_PLAY, "T 1000 0 1");
    header->inHeart = 1;
    frame();
    // From one heart this gives -1, so the header must react to zero or less, not to exactly zero.
    header->inHeart -= 2;
    frame();
    EXPECT_EQ(status(), GAME_BUY_LIFE);
    EXPECT_TRUE(logged("out of lives"));
    // Play resumes with the hearts still at -1; no new drop has happened, so the state must not
    // come back.
    ControlGames::mCG->sendStatusPlay();
    frames(3);
    EXPECT_EQ(status(), GAMES_PLAY) << "raised once for that drop";
    // Refilling the hearts and running a frame makes the later fall to 0 a new drop, so only the
    // ended game can hold the state back.
    header->inHeart = 3;
    frame();
    ControlGames::mCG->sendStatusGameEnd();
    header->inHeart = 0;
    frames(2);
    EXPECT_EQ(status(), GAMES_END) << "an ended game stays ended";
}

TEST_F(HeaderTest, RelaxLosesHeartsWithoutEverRunningOut) {
    startField(MODE_RELAX);
    header->inHeart = -4;
    frames(3);
    EXPECT_EQ(status(), GAMES_PLAY);
}

// The tile label counts a jump up one point a frame, throbbing, and keeps
// its last scale once it has caught up; it shows the level's target from the start.
TEST_F(HeaderTest, TileProgressCountsUpOnePointAFrame) {
    startField(MODE_TILE, "TST 40 TBU 0 1 TMA 1");
    Text* text = named("TileText")->getComponent<Text>();
    Image* fill = named("BarFill")->getComponent<Image>();
    EXPECT_EQ(text->text, "0/40") << "redrawn when the script set the target";
    EXPECT_EQ(header->mScorePass, 40);
    header->inScore = 10;
    // The frames last zero seconds, so the count must go by frames and not by time. The first
    // frame gives 1/40 and a fill of 0.025, the tenth 10/40 and 0.25.
    for (int shown = 1; shown <= 10; ++shown) {
        frame(0);
        EXPECT_EQ(text->text, std::to_string(shown) + "/40");
        EXPECT_FLOAT_EQ(fill->fillAmount, shown / 40.0f);
        const float s = text->rect().localScale.x;
        EXPECT_TRUE(s >= 1.1f && s <= 1.2f) << s;
    }
    const Vec3 scale = text->rect().localScale;
    frames(3, 0);
    EXPECT_EQ(text->text, "10/40");
    EXPECT_EQ(text->rect().localScale, scale);
    // Fifty frames carry the label from 10 to 60. It may pass the target, but the fill, 60 / 40 =
    // 1.5, stops at 1.
    header->inScore = 60;
    frames(50, 0);
    EXPECT_EQ(text->text, "60/40");
    EXPECT_EQ(fill->fillAmount, 1) << "clamped";
}

TEST_F(HeaderTest, ATileRunEndsAsAWinWhenTheScoreReachesTheTarget) {
    startField(MODE_TILE, "TST 40 TBU 0 1 TMA 1");
    // The run ends both times, and only the score decides how: 39 loses and 40 wins. Play is set
    // again first because the pass before left the game ended.
    for (int score : {39, 40}) {
        ControlGames::mCG->sendStatusPlay();
        header->inScore = score;
        header->runTileOver();
        EXPECT_EQ(status(), GAMES_END);
        EXPECT_TRUE(logged(score >= 40 ? "game end: won" : "game end: lost")) << score;
    }
}
}  // namespace
