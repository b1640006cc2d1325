/*
 * Follows a level script from raw text to a running level: splitting it into tokens, parsing
 * operands, and the level runner's start-up, which advances one stage per frame. The early stages
 * wait, stage 2 reads the script and stage 3 loads the bug templates, so the tests count frames to
 * look between stages. Faulty content either holds the start-up at its stage with a log line or,
 * with the notice and scene controllers present, ends the level as not ready. The later fixtures
 * build on the earlier ones: each test calls start() first, then steps frames, then inspects the
 * level and the shared controllers.
 */
#include <gtest/gtest.h>

#include <climits>

#include "field/game_grid_tile.h"
#include "field/game_header.h"
#include "field/game_level.h"
#include "field/level_script.h"
#include "field/mission_tab.h"
#include "field/object_glass.h"
#include "field/object_leaf.h"
#include "field/object_trap.h"
#include "game_fixture.h"
#include "platform/console/object_path.h"
#include "platform/object/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/control_notify.h"

namespace {
using Tokens = std::vector<std::string>;

TEST(LevelScriptSplit, CleansAndSplitsAsTheGameReadsIt) {
    // The two characters "/n" part tokens just as a blank does, while a real line break stays
    // inside its token, where it would spoil a number. Blanks at either end leave an empty token,
    // and even empty text gives one token, so the result is not empty in these cases.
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
    // The whole token has to be a number that fits an int: 2147483647 is the last one taken and
    // 2147483648 is refused, not clamped. A leading blank is refused as well.
    for (const char* t : {"", "-", "+", "1.5", "x", "3a", " 3", "2147483648", "--1"}) EXPECT_FALSE(parseScriptInt(t, v)) << t;
}

// The level runner's staged start-up on small test templates.
class LevelStartTest : public GameTest {
protected:
    GameLevel* level = nullptr;
    GameObject* header = nullptr;

    // Builds what a script can write to, the header and the mission panel, before the level
    // itself. The script is put into the template's JSON before building, so the level has it from
    // the start. No frame runs here, which lets a test alter the level before its first stage.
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
    // Gives the kinds in the order arrGOI holds them; the tests compare with ascending lists.
    std::vector<int> loadedIds() const {
        std::vector<int> ids;
        for (auto& [id, p] : level->arrGOI) ids.push_back(id);
        return ids;
    }
};

TEST_F(LevelStartTest, TurnIsStoredFourSecondsEarlyAndItsGroupIsLoaded) {
    // The operands of T are time, group and amount. Times are stored less 4, so 5 becomes 1 and 3
    // becomes -1; a negative time is kept, not raised to zero.
    start(MODE_PLAY, "T 5 2 3 T 3 0 1");
    EXPECT_EQ(ControlGames::mCG->mStatus, GAMES_BEGIN);
    frames(2);
    EXPECT_TRUE(level->arrTurnTime.empty());  // stages 0 and 1 let the scene settle
    frames(1);
    EXPECT_EQ(level->arrTurnTime, (std::vector<int>{1, -1}));
    EXPECT_EQ(level->arrTurnIDGroup, (std::vector<int>{2, 0}));
    EXPECT_EQ(level->arrTurnAmount, (std::vector<int>{3, 1}));
    EXPECT_EQ(level->mTextLevels, "");
    // Templates come one stage after the script, so none is loaded yet when the turns are already
    // known.
    EXPECT_TRUE(level->arrGOI.empty());
    frames(1);
    EXPECT_EQ(loadedIds(), (std::vector<int>{0, 2}));
    frames(3);
    EXPECT_EQ(level->inBeginLoads, 7);  // the counter keeps counting
}

TEST_F(LevelStartTest, TurnTimesAtTheLimitsOfAnIntegerDoNotWrap) {
    start(MODE_PLAY, "T -2147483648 0 1 T 2147483647 0 1");
    frames(3);
    // The lowest time stays at INT_MIN, since taking 4 from it would overflow; the highest has
    // room and is simply lowered.
    EXPECT_EQ(level->arrTurnTime, (std::vector<int>{INT_MIN, INT_MAX - 4}));
}

// A fuzzer's find: a count of seven hundred million asked for that many list entries.
TEST_F(LevelStartTest, AMissionListBeyondItsLimitIsAContentFault) {
    // The first command asks for 999 entries and stays under the limit of 1000, so it is the
    // second that goes over.
    start(MODE_MISSION, "B 0 999 B 1 707976712");
    frames(3);
    EXPECT_LE(level->arrMissionBug.size(), static_cast<size_t>(kScriptMaxMissionBugs));
    EXPECT_TRUE(logged("longer than 1000"));
}

TEST_F(LevelStartTest, MissionListAndTemplates) {
    start(MODE_MISSION, "B 4 0 B 10 2 MT 10 3");
    frames(3);
    // B takes a kind and a count. A count of 0 adds nothing to the list, yet template 4 is still
    // loaded; kind 10 is listed twice and brings template 11 along with it.
    EXPECT_EQ(level->arrMissionBug, (std::vector<int>{10, 10}));
    EXPECT_EQ(loadedIds(), (std::vector<int>{4, 10, 11}));
    ASSERT_EQ(MissionTab::mMissionTab->arrItemTabs.size(), 1u);
    EXPECT_EQ(MissionTab::mMissionTab->arrItemTabs[0]->inBug, 10);
    EXPECT_EQ(MissionTab::mMissionTab->arrItemTabs[0]->mAmountMax, 3);
}

TEST_F(LevelStartTest, TileMatrixListEndsAtANumberOutsideItsRange) {
    // Matrix numbers are stored less one, so 1 2 3 become 0 1 2. The 0 ends the list without a
    // fault, and the L behind it still places its leaf. In this mode the turn groups hold the two
    // TBU kinds.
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
    // The end of the text closes the list as well, and the last number before it must not be lost.
    // A stage counter of 3 shows that the script stage was passed.
    start(MODE_TILE, "TMA 5");
    frames(3);
    EXPECT_EQ(level->arrMissionBug, (std::vector<int>{4}));
    EXPECT_EQ(level->inBeginLoads, 3);
}

TEST_F(LevelStartTest, FieldObjectsGoToTheirLayers) {
    // The blanks at both ends become empty tokens, which must not disturb the commands between
    // them.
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
        // Each mode needs a fresh world and fresh controllers, so the fixture is taken down and
        // set up again by hand; without this the second pass would run beside the first level.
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
    // A start-up that was not held would have counted to 8 by now, so a lower stage shows that it
    // stopped there.
    frames(8);
    EXPECT_EQ(level->inBeginLoads, s.stage);
    EXPECT_TRUE(logged(s.why)) << s.script;
}

// Tokens are counted from 0, so the second T of "T 5 0 1 T 9 0" is token 4. The message for "TMA
// 9" names matrix 8 because the number is already lowered by one. A group that does not exist
// still parses as a number, so it is found only at stage 3, when templates load.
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
    // Several frames pass at the held stage and there is still one leaf, so the commands before
    // the fault are not carried out again each frame.
    EXPECT_EQ(level->arrLeaf.size(), 1u);
    EXPECT_EQ(level->inBeginLoads, 2);
}

TEST_F(LevelStartTest, UnknownCommandsAndEmptyTokensAreSkipped) {
    // The operand of an unknown command is skipped with it, and the five blanks produce an empty
    // token between two valid turns.
    start(MODE_PLAY, "X 1 T 5 0 1     T 6 0 2 ZZ");
    frames(4);
    EXPECT_EQ(level->arrTurnTime, (std::vector<int>{1, 2}));
    EXPECT_EQ(level->inBeginLoads, 4);
}

// ---- Broken content ----

// A level that cannot be played ends as a missing one does: the game ends
// where it stands, the notice says so and the menu follows; nothing is
// placed, won or paid, even when something puts the game into play.
class BrokenLevelTest : public LevelStartTest {
protected:
    // Adds the scene changer and the notice that a level reported as not ready relies on. The
    // notice finds its two texts by the names of its children, so those names must match its
    // fields.
    void SetUp() override {
        LevelStartTest::SetUp();
        build(R"({"name":"ControlScene","components":{"ControlScene":{"mTimeScene":-1}}})");
        build(R"({"name":"Notice","components":{"ControlNotify":{"mTextTitle":"Title","mTextDes":"Text"}},
            "children":[{"name":"Title","components":{"Text":{}}},{"name":"Text","components":{"Text":{}}}]})");
    }
    // Expects a level that has already been ended, then tries to play it anyway. The coins are
    // noted before play is forced, so that a payment made afterwards would show.
    void expectNotReady(const std::string& why) {
        EXPECT_TRUE(logged(why)) << why;
        EXPECT_EQ(ControlGames::mCG->mStatus, GAMES_END);
        EXPECT_TRUE(ControlNotify::mControlNotify->gameObject()->activeSelf());
        EXPECT_EQ(ControlNotify::mControlNotify->mTextDes->text, "This level is not ready yet. Try another one!");
        EXPECT_FALSE(GameLevel::runPlayCheck()) << "the intro does not start play";
        const int coins = ControlData::mControlData->inCoins;
        // Forces the game into play over the ended level; the checks below hold only if the level
        // itself refuses to run.
        ControlGames::mCG->sendStatusPlay();
        frames(120);  // 2 s
        EXPECT_TRUE(level->arrItem.empty());
        EXPECT_FALSE(logged("game end"));
        EXPECT_EQ(readPath("ControlScene.mTextScene"), "") << "the notice stays a while";
        // At 60 frames a second the scene changes between 2 s and about 2.7 s from here: 120
        // frames are too few and 160 enough.
        frames(40);
        EXPECT_EQ(readPath("ControlScene.mTextScene"), "SceneHome");
        EXPECT_EQ(ControlData::mControlData->inLvMax, 1);
        EXPECT_EQ(ControlData::mControlData->inCoins, coins);
    }
};

struct Broken {
    int mode;
    const char* script;
    void (*tweak)(GameLevel&);  // before the start-up runs
    const char* why;            // part of the log line
};

// Without this, GoogleTest would show a failing case as the raw bytes of the struct.
void PrintTo(const Broken& b, std::ostream* os) { *os << "mode " << b.mode << " \"" << b.script << "\""; }

class BrokenStartTest : public BrokenLevelTest, public ::testing::WithParamInterface<Broken> {};

// Each fault comes after content that would play: a turn, a mission bug, a lane kind.
TEST_P(BrokenStartTest, EndsTheLevelAsNotReady) {
    const Broken& b = GetParam();
    start(b.mode, b.script);
    // Runs after the level is built and before its first frame, so the start-up meets the altered
    // state; the pointer is null where the script alone carries the fault.
    if (b.tweak) b.tweak(*level);
    frames(5);
    expectNotReady(b.why);
}

// Lane levels load their bugs from P/OIL templates and the other modes from P/OI, so the same kind
// 14 fails under two names. The glass, trap and layer cases change the level object because their
// scripts are sound, and endless and relax do not read a script.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenStartTest,
    ::testing::Values(
        Broken{MODE_PLAY, "T 5 0 1 T 9 x 1", nullptr, "token 6 \"x\" is not a decimal integer"},
        Broken{MODE_PLAY, "T 5 0 1 T 9 46 1", nullptr, "object group 46 does not exist"},
        // P/OI14 extends a cycle of bases; P/OI15 holds no ObjectItem.
        Broken{MODE_MISSION, "B 0 1 B 14 1 MT 0 1", nullptr, "bug kind 14: template P/OI14 does not load"},
        Broken{MODE_MISSION, "B 0 1 B 15 1 MT 0 1", nullptr, "template P/OI15 builds no bug"},
        Broken{MODE_TILE, "TST 10 TBU 0 14 TMA 1", nullptr, "template P/OIL14 does not load"},
        Broken{MODE_PLAY, "T 5 0 1 G 0 0", [](GameLevel& l) { l.mGlass = Prefab(); }, "cannot place a glass pane"},
        Broken{MODE_PLAY, "T 5 0 1 D 0 0", [](GameLevel& l) { l.mTrap = Resources::load("ui/Box"); },
               "cannot place a trap from ui/Box"},
        Broken{MODE_ENDLESS, "", [](GameLevel& l) { l.arrLayout.clear(); }, "no bug layer"},
        Broken{MODE_RELAX, "", [](GameLevel& l) { l.arrLayout.clear(); }, "no bug layer"}));

// An empty script holds the start-up at stage 2; the intro that ends then
// finds the level unready.
class EmptyScriptTest : public BrokenLevelTest, public ::testing::WithParamInterface<int> {};

TEST_P(EmptyScriptTest, IsNotReadyWhenTheIntroIsOver) {
    start(GetParam(), "");
    frames(8);
    EXPECT_EQ(ControlGames::mCG->mStatus, GAMES_BEGIN) << "the start-up waits for a script";
    // The first call after the intro is what ends the level. The helper below calls it once more,
    // so the answer must stay false when it is asked again.
    EXPECT_FALSE(GameLevel::runPlayCheck()) << "the intro is over";
    expectNotReady("play would begin at stage 2 of the start-up");
}

INSTANTIATE_TEST_SUITE_P(Modes, EmptyScriptTest, ::testing::Values(MODE_PLAY, MODE_MISSION, MODE_TILE));

TEST_F(BrokenLevelTest, PlayBeginsOnceTheStartUpIsDone) {
    start(MODE_PLAY, "T 5 0 1");
    // Exactly this many frames have to be enough; with fewer, the check would end the level as not
    // ready.
    frames(GameLevel::kStartupStages);
    EXPECT_TRUE(GameLevel::runPlayCheck());
    EXPECT_EQ(ControlGames::mCG->mStatus, GAMES_BEGIN) << "the caller starts play";
    EXPECT_FALSE(ControlNotify::mControlNotify->gameObject()->activeSelf());
}

TEST_F(BrokenLevelTest, WithoutALevelPlayBeginsUnlessTheGameHasEnded) {
    makeControllers(MODE_PLAY);
    // With no level in the scene only the game's status decides, so the answer turns to false once
    // the game has ended.
    EXPECT_TRUE(GameLevel::runPlayCheck());
    ControlGames::mCG->sendStatusGameEnd();
    EXPECT_FALSE(GameLevel::runPlayCheck());
}

// In play, a bug that cannot be placed ends the level rather than leave its
// turn a bug short and the field winnable.
struct Unplaced {
    int mode;
    const char* script;
    void (*place)(GameLevel&);
    const char* why;
};

// Lets a failing case print its mode and expected message; the function pointers would tell a
// reader nothing.
void PrintTo(const Unplaced& u, std::ostream* os) { *os << "mode " << u.mode << ": " << u.why; }

class UnplacedBugTest : public BrokenLevelTest, public ::testing::WithParamInterface<Unplaced> {};

TEST_P(UnplacedBugTest, EndsTheLevelAsNotReady) {
    const Unplaced& u = GetParam();
    start(u.mode, u.script);
    frames(GameLevel::kStartupStages);
    // The start-up has to finish and play has to begin before the placing, so that the fault
    // arises in play and not in an earlier stage.
    ControlGames::mCG->sendStatusPlay();
    u.place(*level);
    expectNotReady(u.why);
}

// The script loads only kind 0, so kind 7 has no template. The second case swaps the template of
// kind 0 after loading for one that builds an object without a bug. The third has a matrix but no
// TBU, which leaves no kind to choose.
INSTANTIATE_TEST_SUITE_P(
    Faults, UnplacedBugTest,
    ::testing::Values(Unplaced{MODE_PLAY, "T 5 0 1", [](GameLevel& l) { l.bornBugs(7); }, "no template for bug kind 7"},
                      Unplaced{MODE_PLAY, "T 5 0 1",
                               [](GameLevel& l) {
                                   l.arrGOI[0] = Resources::load("ui/Box");
                                   l.bornBugs(0);
                               },
                               "bug kind 0 does not build a bug"},
                      Unplaced{MODE_TILE, "TMA 1", [](GameLevel& l) { l.bornBugTile(false); },
                               "no lane bug kinds (TBU) to place"}));
}  // namespace
