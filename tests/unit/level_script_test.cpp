#include <gtest/gtest.h>

#include <climits>

#include "core/game_grid_tile.h"
#include "core/game_header.h"
#include "core/game_level.h"
#include "core/level_script.h"
#include "core/mission_tab.h"
#include "field/object_glass.h"
#include "field/object_leaf.h"
#include "field/object_trap.h"
#include "game_fixture.h"
#include "platform/object/rect_transform.h"

namespace {
using Tokens = std::vector<std::string>;

TEST(LevelScriptSplit, CleansAndSplitsAsTheGameReadsIt) {
    const std::pair<const char*, Tokens> cases[] = {
        {"T 5 2 3", {"T", "5", "2", "3"}},
        {"T 5/nT 9", {"T", "5", "T", "9"}},
        {"T  5   2    3", {"T", "5", "2", "3"}},  // runs of up to four blanks fold
        {"T     5", {"T", "", "5"}},               // five leave an empty token
        {" T 5 ", {"", "T", "5", ""}},
        {"", {""}},
        {"B 4\n0", {"B", "4\n0"}},  // other line breaks stay
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(splitLevelScript(text), want) << '"' << text << '"';
}

TEST(LevelScriptSplit, OperandsAreSignedDecimalIntegers) {
    int v = 0;
    const std::pair<const char*, int> good[] = {{"0", 0}, {"-720", -720}, {"+15", 15}, {"2147483647", 2147483647}};
    for (auto [t, want] : good) {
        ASSERT_TRUE(parseScriptInt(t, v)) << t;
        EXPECT_EQ(v, want);
    }
    for (const char* t : {"", "-", "+", "1.5", "x", "3a", " 3", "2147483648", "--1"}) EXPECT_FALSE(parseScriptInt(t, v)) << t;
}

// The level runner's staged start-up on small test templates.
class LevelStartTest : public GameTest {
protected:
    GameLevel* level = nullptr;
    GameObject* header = nullptr;

    GameLevel* start(int mode, const std::string& script) {
        makeControllers(mode);
        header = build(R"({"name":"Header","components":{"GameHeader":{}}})");
        build(R"({"name":"Missions","components":{"MissionTab":{"mObj":"ui/Row"}}})");
        Json node = jsonOf(R"({"base":"levels/LevelBase","name":"GLtest"})");
        node["components"]["GameLevel"]["mTextLevels"] = script;
        level = build(dumpJson(node).c_str())->getComponent<GameLevel>();
        return level;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    std::vector<int> loadedIds() const {
        std::vector<int> ids;
        for (auto& [id, p] : level->arrGOI) ids.push_back(id);
        return ids;
    }
};

TEST_F(LevelStartTest, TurnIsStoredFourSecondsEarlyAndItsGroupIsLoaded) {
    start(MODE_PLAY, "T 5 2 3 T 3 0 1");
    EXPECT_EQ(ControlGames::mCG->mStatus, GAMES_BEGIN);
    frames(2);
    EXPECT_TRUE(level->arrTurnTime.empty());  // stages 0 and 1 let the scene settle
    frames(1);
    EXPECT_EQ(level->arrTurnTime, (std::vector<int>{1, -1}));
    EXPECT_EQ(level->arrTurnIDGroup, (std::vector<int>{2, 0}));
    EXPECT_EQ(level->arrTurnAmount, (std::vector<int>{3, 1}));
    EXPECT_EQ(level->mTextLevels, "");
    EXPECT_TRUE(level->arrGOI.empty());
    frames(1);
    EXPECT_EQ(loadedIds(), (std::vector<int>{0, 2}));
    frames(3);
    EXPECT_EQ(level->inBeginLoads, 7);  // the counter keeps counting
}

TEST_F(LevelStartTest, TurnTimesAtTheLimitsOfAnIntegerDoNotWrap) {
    start(MODE_PLAY, "T -2147483648 0 1 T 2147483647 0 1");
    frames(3);
    EXPECT_EQ(level->arrTurnTime, (std::vector<int>{INT_MIN, INT_MAX - 4}));
}

// A fuzzer's find: a count of seven hundred million asked for that many list entries.
TEST_F(LevelStartTest, AMissionListBeyondItsLimitIsAContentFault) {
    start(MODE_MISSION, "B 0 999 B 1 707976712");
    frames(3);
    EXPECT_LE(level->arrMissionBug.size(), static_cast<size_t>(kScriptMaxMissionBugs));
    EXPECT_TRUE(logged("longer than 1000"));
}

TEST_F(LevelStartTest, MissionListAndTemplates) {
    start(MODE_MISSION, "B 4 0 B 10 2 MT 10 3");
    frames(3);
    EXPECT_EQ(level->arrMissionBug, (std::vector<int>{10, 10}));
    EXPECT_EQ(loadedIds(), (std::vector<int>{4, 10, 11}));
    ASSERT_EQ(MissionTab::mMissionTab->arrItemTabs.size(), 1u);
    EXPECT_EQ(MissionTab::mMissionTab->arrItemTabs[0]->inBug, 10);
    EXPECT_EQ(MissionTab::mMissionTab->arrItemTabs[0]->mAmountMax, 3);
}

TEST_F(LevelStartTest, TileMatrixListEndsAtANumberOutsideItsRange) {
    start(MODE_TILE, "TST 150 TSP 480 TBU 0 1 TMA 1 2 3 0 L 10 20");
    frames(3);
    EXPECT_EQ(level->arrMissionBug, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(level->arrGroupMatrix.size(), 3u);
    EXPECT_EQ(level->arrGroupMatrix.at(2)->arrGrid[0].mIndex, 2);
    EXPECT_EQ(level->arrTurnIDGroup, (std::vector<int>{0, 1}));
    EXPECT_EQ(GameHeader::mGH->mScorePass, 150);
    EXPECT_EQ(ControlData::mControlData->mBugSpeedConstant, 480.0f);
    ASSERT_EQ(level->arrLeaf.size(), 1u);
    EXPECT_EQ(level->arrLeaf[0]->gameObject()->parent(), level->arrLayout[1]->gameObject());
    frames(1);  // placed at its start position when it first runs
    EXPECT_EQ(level->arrLeaf[0]->rect().anchoredPosition, (Vec2{10, 20}));
    EXPECT_EQ(level->arrLeaf[0]->mPosBegin, (Vec2{10, 20}));
}

TEST_F(LevelStartTest, MatrixNumberAtTheEndIsTaken) {
    start(MODE_TILE, "TMA 5");
    frames(3);
    EXPECT_EQ(level->arrMissionBug, (std::vector<int>{4}));
    EXPECT_EQ(level->inBeginLoads, 3);
}

TEST_F(LevelStartTest, FieldObjectsGoToTheirLayers) {
    start(MODE_PLAY, " T 5 0 1 G -150 200 D 250 380 ");
    frames(4);
    ASSERT_EQ(level->arrGlass.size(), 1u);
    ASSERT_EQ(level->arrTrap.size(), 1u);
    EXPECT_EQ(level->arrGlass[0]->gameObject()->parent()->name, "Glass");
    EXPECT_EQ(level->arrTrap[0]->gameObject()->parent()->name, "Traps");
    EXPECT_EQ(level->arrGlass[0]->rect().anchoredPosition, (Vec2{-150, 200}));
    EXPECT_EQ(level->arrTurnTime, (std::vector<int>{1}));
}

TEST_F(LevelStartTest, EndlessAndRelaxLoadEveryKindWhateverTheScript) {
    for (int mode : {MODE_ENDLESS, MODE_RELAX}) {
        start(mode, "T 5 2 3");
        frames(5);
        EXPECT_EQ(loadedIds().size(), 14u) << "mode " << mode;
        EXPECT_TRUE(level->arrTurnTime.empty());  // the script is not read
        TearDown();
        SetUp();
    }
}

struct Stall {
    int mode;
    const char* script;
    int stage;        // where the start-up stays
    const char* why;  // part of the log line
};

class LevelStallTest : public LevelStartTest, public ::testing::WithParamInterface<Stall> {};

TEST_P(LevelStallTest, ContentFaultsStopTheStartUpWithALogLine) {
    const Stall& s = GetParam();
    start(s.mode, s.script);
    frames(8);
    EXPECT_EQ(level->inBeginLoads, s.stage);
    EXPECT_TRUE(logged(s.why)) << s.script;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LevelStallTest,
    ::testing::Values(Stall{MODE_TILE, "", 2, "empty level script"}, Stall{MODE_MISSION, "", 2, "empty level script"},
                      Stall{MODE_PLAY, "T 5 0 1 T 9 0", 2, "token 4 \"T\" is missing an operand"},
                      Stall{MODE_PLAY, "T 5 x 1", 2, "token 2 \"x\" is not a decimal integer"},
                      Stall{MODE_TILE, "TMA", 2, "missing an operand"},
                      Stall{MODE_TILE, "TMA 1 L", 2, "token 2 \"L\" is not a decimal integer"},
                      Stall{MODE_TILE, "TMA 9", 2, "tile matrix 8 does not exist"},
                      Stall{MODE_PLAY, "MT 1 2 T 5 0 1", 2, "needs a mission panel"},
                      Stall{MODE_PLAY, "G 1 2", 2, "without any turn"},
                      Stall{MODE_PLAY, "T 5 46 1", 3, "object group 46 does not exist"}));

TEST_F(LevelStartTest, CommandsBeforeAFaultKeepTheirEffect) {
    start(MODE_PLAY, "T 5 0 1 L 1 2 T 9 x 2");
    frames(6);
    EXPECT_EQ(level->arrTurnTime, (std::vector<int>{1}));
    EXPECT_EQ(level->arrLeaf.size(), 1u);
    EXPECT_EQ(level->inBeginLoads, 2);
}

TEST_F(LevelStartTest, UnknownCommandsAndEmptyTokensAreSkipped) {
    start(MODE_PLAY, "X 1 T 5 0 1     T 6 0 2 ZZ");
    frames(4);
    EXPECT_EQ(level->arrTurnTime, (std::vector<int>{1, 2}));
    EXPECT_EQ(level->inBeginLoads, 4);
}
}  // namespace
