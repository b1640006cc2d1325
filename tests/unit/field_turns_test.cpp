/*
 * Drives a level frame by frame and checks when bugs are placed, of which kinds and how many, in
 * level, relax, mission and endless play. Tests start a field from a short level text, step it
 * with fixed frame times, then read the level's own counters: the turn clock, the bugs still to
 * place and the list of bugs on the field. Placement hangs on that shared state, so some tests
 * write the counters by hand to reach a moment directly. The endless draws are also checked
 * without a field, by calling the draw function many times from a fixed seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "field/endless_bands.h"
#include "field/object_move_bezier.h"
#include "field_fixture.h"

namespace {
class TurnTest : public FieldTest {
protected:
    // The frames (of 0.01 s, counted from 0) in which bugs were placed, over n frames.
    std::vector<int> placements(int n) {
        // Growth of the list marks a placement, so a run measured this way must not lose bugs: one
        // removed in the same frame as one placed would leave the size unchanged. Two bugs placed
        // in one frame would give a single entry.
        std::vector<int> at;
        size_t seen = level->arrItem.size();
        for (int f = 0; f < n; ++f) {
            frame(0.01f);
            if (level->arrItem.size() > seen) at.push_back(f);
            seen = level->arrItem.size();
        }
        return at;
    }
    // Every gap between consecutive placements lies in lo..hi frames.
    static void expectGaps(const std::vector<int>& at, int lo, int hi) {
        // With fewer than two placements this checks nothing, so callers first assert how many
        // there were.
        for (size_t i = 1; i < at.size(); ++i) {
            EXPECT_GE(at[i] - at[i - 1], lo) << "placement " << i;
            EXPECT_LE(at[i] - at[i - 1], hi) << "placement " << i;
        }
    }
    // Keeps the order of the level's list; the robot test relies on the first bugs placed coming
    // first.
    std::vector<int> kindsOnField() const {
        std::vector<int> kinds;
        for (ObjectItem* b : level->arrItem) kinds.push_back(b->inBug);
        return kinds;
    }
};

TEST_F(TurnTest, TheTurnClockTicksOnceAFrameAtMostAndCarriesTheRest) {
    // The only turn lies far off at 1000, because the start of the last turn would stop the clock
    // under test.
    startField(MODE_PLAY, "T 1000 0 1");
    // Quarter seconds add up exactly in binary floating point, so four of them make exactly 1.0
    // and show that a tick needs more than one second, not just one second.
    const std::pair<float, int> steps[] = {
        {0.25f, 0}, {0.25f, 0}, {0.25f, 0}, {0.25f, 0},  // exactly 1.0: not yet
        {0.25f, 1},                                      // 0.25 carried
        {1.5f, 2},                                       // 1.75: one tick, 0.75 carried
        {1.5f, 3},                                       // 2.25: one tick
        {0.0f, 4},                                       // 1.25 still over 1
        {0.0f, 4},
    };
    for (auto [dt, ticks] : steps) {
        frame(dt);
        EXPECT_EQ(level->mTurnTime, ticks) << "after a frame of " << dt;
    }
    ControlGames::mCG->sendStatusPause();
    frames(10, 0.5f);
    EXPECT_EQ(level->mTurnTime, 4) << "the clock runs only in play";
}

TEST_F(TurnTest, TurnsStartAtTheirTickOnePerTickAndTheLastStopsTheClock) {
    // The expected values fit a turn falling due four ticks before its written time, with one
    // start per tick. Times 3 and 5 are both due at tick 1, so the second waits for tick 2; the
    // two 7s take ticks 3 and 4, and 9 takes tick 5.
    startField(MODE_PLAY, "T 3 0 1 T 5 1 2 T 7 2 3 T 7 3 4 T 9 4 5");
    level->numBugLife = 17;  // holds the placement, so each turn's count shows whole
    struct Tick {
        int inTurn, group, bugs;
    } ticks[] = {{1, 0, 1}, {2, 1, 2}, {3, 2, 3}, {4, 3, 4}, {5, 4, 5}};
    for (const Tick& t : ticks) {
        // The two frames add up to 1.01 s, just over the second a tick needs. The 0.01 s carried
        // each round is far too little to add a tick over five rounds.
        frame(0.5f);
        frame(0.51f);
        EXPECT_EQ(level->inTurn, t.inTurn);
        EXPECT_EQ(level->inBugGroupBorn, t.group);
        EXPECT_EQ(level->numBugBorn, t.bugs) << "a new turn replaces what was left";
    }
    EXPECT_TRUE(level->isCanWin);
    const int at = level->mTurnTime;
    frames(5, 0.5f);
    EXPECT_EQ(level->mTurnTime, at);
}

// The bugs of a turn come 0.3 s apart; the first comes at once when the
// count-down stood at 0, else 0.3 s after the turn started.
TEST_F(TurnTest, BugsOfATurnFollowEachOtherAtThreeTenthsOfASecond) {
    // Time 5 is due at tick 1 and time 9 at tick 5, so the second turn starts long after the first
    // has placed its three bugs. The count-down then still holds the 0.3 s set after the third
    // bug, which delays the fourth.
    startField(MODE_PLAY, "T 5 0 3 T 9 0 1");
    const std::vector<int> placedAt = placements(700);
    ASSERT_EQ(placedAt.size(), 4u);
    EXPECT_NEAR(placedAt[0], 100, 1) << "the first tick";
    EXPECT_NEAR(placedAt[1] - placedAt[0], 30, 1);
    EXPECT_NEAR(placedAt[2] - placedAt[1], 30, 1);
    EXPECT_NEAR(placedAt[3], 500 + 30, 2) << "tick 5, then the held 0.3 s";
}

// Level play is won when the last turn has started, has placed all its bugs
// and the field is empty, not when the field is empty at the turn's start.
TEST_F(TurnTest, TheWinWaitsForTheLastTurnToPlaceAllItsBugs) {
    // The turns start at ticks 1 and 2 and bring 1 + 2 = 3 bugs, all placed well within the 4 s
    // that the loop allows.
    startField(MODE_PLAY, "T 5 0 1 T 6 0 2");
    int placed = 0;
    bool wonBeforeAllPlaced = false;
    for (int f = 0; f < 400 && status() == GAMES_PLAY; ++f) {
        frame(0.01f);
        // Each bug is killed as soon as it is seen, so the field empties again and again while
        // bugs are still to come. The check on mBlood keeps a dead bug that is still in the list
        // from being counted twice.
        for (ObjectItem* b : level->arrItem)
            if (b->mBlood > 0) {
                b->runDead();
                ++placed;
            }
        if (status() != GAMES_PLAY && placed < 3) wonBeforeAllPlaced = true;
        if (level->isCanWin && level->numBugBorn > 0) {
            EXPECT_EQ(status(), GAMES_PLAY);
        }
    }
    EXPECT_FALSE(wonBeforeAllPlaced);
    EXPECT_EQ(placed, 3);
    EXPECT_EQ(status(), GAMES_END);
    EXPECT_TRUE(logged("game end: won"));
}

// The removal of the dead tests for the win as well, when it removed nothing.
TEST_F(TurnTest, TheRemovalsWinTestWaitsForTheLastTurnsBugsToo) {
    startField(MODE_PLAY, "T 1000 0 1");
    // In pause the field does not play on, so a change of status can only come from the direct
    // calls to clearItems.
    ControlGames::mCG->sendStatusPause();
    level->isCanWin = true;
    level->numBugBorn = 2;
    level->clearItems();
    EXPECT_EQ(status(), GAMES_PAUSE);
    level->numBugBorn = 0;
    level->clearItems();
    EXPECT_EQ(status(), GAMES_END);
}

TEST_F(TurnTest, PlacementPausesWhileMoreThanSixteenLiveBugsWereCountedAtATap) {
    startField(MODE_PLAY, "T 5 0 5");
    std::vector<ObjectItem*> crowd;
    // The crowd of 17 is one more than the sixteen that still allow placement. It stands away from
    // the tap at (3, 3), which therefore recounts the bugs without killing one.
    for (int i = 0; i < 17; ++i) crowd.push_back(still(1, {-300, -30.0f * i}));
    frame();
    record({3, 3});
    frame();
    ASSERT_EQ(level->numBugLife, 17);
    // The turn starts at the first tick and three seconds would be enough to place bugs, yet all
    // five stay waiting.
    runSeconds(3, 0.05f);
    EXPECT_EQ(level->arrItem.size(), 17u);
    EXPECT_EQ(level->numBugBorn, 5);
    // A death alone does not reopen placement: numBugLife is a count taken at a tap, so a second
    // tap must bring it down to 16.
    crowd[0]->runDead();
    frame();
    record({3, 3});
    frame();
    ASSERT_EQ(level->numBugLife, 16);
    runSeconds(0.2f, 0.05f);
    // The size is 17 again because the dead bug has left and a new one has come, 17 - 1 + 1;
    // numBugBorn falling from 5 to 4 confirms the placement.
    EXPECT_EQ(level->arrItem.size(), 17u) << "the count-down runs on from where it stood";
    EXPECT_EQ(level->numBugBorn, 4);
}

// While three robots live, a robot drawn becomes an ordinary bug of kind 0..3.
TEST_F(TurnTest, TheFourthLiveRobotBecomesAnOrdinaryBug) {
    startField(MODE_PLAY, "T 5 40 40", {.speed = 1});
    // Four frames of 0.31 s make 1.24 s and reach the first tick. Each later frame outlasts the
    // 0.3 s between bugs, so 50 frames leave room to spare for 40 placements.
    frames(50, 0.31f);
    const std::vector<int> kinds = kindsOnField();
    ASSERT_EQ(kinds.size(), 40u) << "the kinds that stand in for robots are loaded with the robot";
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), ControlData::BUG_ROBOT), 3);
    EXPECT_EQ(std::vector<int>(kinds.begin(), kinds.begin() + 3), (std::vector<int>{12, 12, 12}));
    // The 37 bugs after the third robot are enough draws for all four ordinary kinds to turn up.
    std::set<int> others(kinds.begin() + 3, kinds.end());
    EXPECT_EQ(others, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(ControlData::mControlData->inBugRobot, 3);
}

TEST_F(TurnTest, RelaxPlacesEveryKindEveryTwoToFiveTenthsWithoutLimits) {
    startField(MODE_RELAX, "", {.speed = 1});
    const std::vector<int> placedAt = placements(6000);
    ASSERT_GT(placedAt.size(), 100u);
    // The waits of 0.2 to 0.5 s are 20 to 50 frames; the extra frame allows for rounding in the
    // summed frame times. Even at 51 frames a gap, 6000 frames give more than the 100 placements
    // asserted above.
    expectGaps(placedAt, 20, 51);
    const std::vector<int> kinds = kindsOnField();
    EXPECT_EQ(std::set<int>(kinds.begin(), kinds.end()).size(), 14u);
    // Three robots is the limit in level play and six three-hit bugs the highest one in endless
    // play, so going past both shows that relax applies neither.
    EXPECT_GT(std::count(kinds.begin(), kinds.end(), ControlData::BUG_ROBOT), 3);
    EXPECT_GT(std::count(kinds.begin(), kinds.end(), ControlData::BUG_BLOOD3), 6);
    EXPECT_EQ(level->mTurnTime, 0) << "no turn clock in relax";
}

// The mission list is placed in random order every 0.5 to 1.2 s; once it
// is used up the level is lost when the field is empty.
TEST_F(TurnTest, MissionListIsPlacedEveryHalfToOnePointTwoSecondsThenLostOnAnEmptyField) {
    // Each B entry gives a kind and a number of bugs: two of kind 0 and one of kind 4, hence the
    // sorted kinds 0, 0, 4 below.
    startField(MODE_MISSION, "B 0 2 B 4 1 MT 9 1");
    const std::vector<int> placedAt = placements(500);
    ASSERT_EQ(placedAt.size(), 3u);
    EXPECT_EQ(placedAt[0], 0) << "the count-down starts at 0";
    expectGaps(placedAt, 49, 121);
    std::vector<int> kinds = kindsOnField();
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<int>{0, 0, 4}));
    EXPECT_TRUE(level->arrMissionBug.empty());
    EXPECT_EQ(status(), GAMES_PLAY) << "bugs still on the field";
    for (ObjectItem* b : level->arrItem) b->runDead();
    // The loss is noticed when the next placement would be due, not at the moment the field
    // empties, so the wait can last a whole placement gap. The bound of 200 keeps a level that
    // never ends from hanging the test.
    int f = 0;
    while (status() == GAMES_PLAY && f < 200) frame(0.01f), ++f;
    EXPECT_EQ(status(), GAMES_END);
    EXPECT_LE(f, 124) << "three frames to clear, then at most 1.2 s";
    EXPECT_TRUE(logged("game end: lost"));
}

class LeafBirthTest : public TurnTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LeafBirthTest, AboutOneBirthInTwentyCrawlsOutFromUnderALeaf) {
    const bool leaf = GetParam();
    startField(MODE_PLAY, leaf ? "T 5 0 400 L 100 200" : "T 5 0 400", {.speed = 1});
    frames(404, 0.31f);
    ASSERT_EQ(level->arrItem.size(), 400u);
    int atLeaf = 0;
    for (ObjectItem* b : level->arrItem) {
        const auto* move = b->getComponent<ObjectMoveBezier>();
        // A bug that still takes its start position from elsewhere was born in the ordinary way;
        // only those with this flag off have a path fixed at the leaf.
        if (move->isUpdateStartPos) continue;
        ++atLeaf;
        EXPECT_EQ(move->mP0, (Vec2{100, 200})) << "its path starts at the leaf";
    }
    if (leaf) {
        // One in twenty of 400 is 20 on average, with a standard deviation of about 4.4, so 8 to
        // 35 leaves wide room for chance while still catching a clearly different rate.
        EXPECT_GE(atLeaf, 8);
        EXPECT_LE(atLeaf, 35);
    } else {
        EXPECT_EQ(atLeaf, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(WithAndWithout, LeafBirthTest, ::testing::Bool());

// ---- Endless ----

struct Band {
    int score;
    std::set<int> groups;
    // Both ends are included: 4 and 8 mean five different counts.
    int bugsMin, bugsMax;
};

// GoogleTest finds this by argument type and uses it to print a case; without it the struct would
// appear as raw bytes.
void PrintTo(const Band& b, std::ostream* os) { *os << "score " << b.score; }

class EndlessBandTest : public ::testing::TestWithParam<Band> {};

// Every group a band can yield, replacements included, and only those; the
// number of bugs covers its whole range.
TEST_P(EndlessBandTest, DrawsOnlyItsGroupsAndBugCounts) {
    const Band& b = GetParam();
    // The fixed seed makes the 3000 draws the same on every run, so a rare group cannot be missed
    // by chance on one run and found on the next.
    Random::seed(1234);
    std::set<int> groups, bugs;
    for (int i = 0; i < 3000; ++i) {
        const EndlessTurn t = drawEndlessTurn(b.score);
        groups.insert(t.group);
        bugs.insert(t.bugs);
    }
    EXPECT_EQ(groups, b.groups) << "score " << b.score;
    EXPECT_EQ(*bugs.begin(), b.bugsMin);
    EXPECT_EQ(*bugs.rbegin(), b.bugsMax);
    // With both ends already checked, the number of distinct values shows that there is no hole
    // between them.
    EXPECT_EQ(bugs.size(), static_cast<size_t>(b.bugsMax - b.bugsMin + 1));
}

// The number in each name is the lowest score of its band. The sets hold what comes out after
// replacement: from 7000 the draws are 20 to 22 or 28 to 34, where 29 becomes 36 and 34 becomes
// 45, which gives exactly kBand7000.
const std::set<int> kBand0{0, 1, 2, 3, 4}, kBand100{3, 4, 5, 6, 34, 45}, kBand400{5, 7, 8, 9, 35, 45},
    kBand800{8, 11, 12, 13, 14, 23, 36, 45}, kBand1400{9, 10, 12, 14, 15, 16, 17, 18, 37, 45},
    kBand2000{8, 10, 14, 17, 18, 19, 20, 38, 45}, kBand3000{12, 14, 18, 21, 22, 23, 24, 25, 38, 45},
    kBand5000{12, 14, 18, 23, 28, 29, 30, 39}, kBand7000{20, 21, 22, 28, 30, 31, 32, 33, 36, 45},
    kBand10000{22, 23, 27, 28, 31, 33, 38, 40, 45};

// Bands are tried at their first and last score, so a boundary moved by one point fails. A
// negative score falls into the lowest band and a huge one into the highest.
INSTANTIATE_TEST_SUITE_P(
    Scores, EndlessBandTest,
    ::testing::Values(Band{0, kBand0, 2, 4}, Band{99, kBand0, 2, 4}, Band{-5, kBand0, 2, 4}, Band{100, kBand100, 2, 6},
                      Band{399, kBand100, 2, 6}, Band{400, kBand400, 4, 6}, Band{799, kBand400, 4, 6},
                      Band{800, kBand800, 4, 6}, Band{1399, kBand800, 4, 6}, Band{1400, kBand1400, 3, 6},
                      Band{1999, kBand1400, 3, 6}, Band{2000, kBand2000, 4, 6}, Band{2999, kBand2000, 4, 6},
                      Band{3000, kBand3000, 4, 6}, Band{4999, kBand3000, 4, 6}, Band{5000, kBand5000, 4, 8},
                      Band{6999, kBand5000, 4, 8}, Band{7000, kBand7000, 4, 8}, Band{9999, kBand7000, 4, 8},
                      Band{10000, kBand10000, 4, 8}, Band{2000000000, kBand10000, 4, 8}));

// The draws of a turn come in the order: wait, coin, group, second group
// draw, bugs. A run with the same seed repeats them.
TEST_F(TurnTest, AnEndlessTurnDrawsInItsOrderAtTheFirstTickAndThenOneOrTwoTicksApart) {
    startField(MODE_ENDLESS);
    struct Expect {
        int wait, group, bugs;
    };
    // Repeats the draws of a turn by hand from the same seed. The upper bound of range is
    // excluded, so the wait is 1 or 2 and the bugs 4 to 8. The lower branch follows the band from
    // 7000 to 9999 only, which suits the two scores used below.
    auto expected = [](uint64_t seed, int score) {
        Random::seed(seed);
        Expect e{};
        e.wait = Random::range(1, 3);
        if (score >= 10000) {
            e.group = Random::range(27, 35);
            if (e.group == 29) e.group = 38;
            else if (e.group == 30) e.group = 40;
            else if (e.group == 34) e.group = 45;
            else if (e.group == 32) e.group = Random::range(22, 24);
        } else {
            const bool coin = Random::range(0, 2) == 1;
            e.group = coin ? Random::range(28, 35) : Random::range(20, 23);
            if (coin && e.group == 29) e.group = 36;
            if (coin && e.group == 34) e.group = 45;
        }
        e.bugs = Random::range(4, 9);
        return e;
    };
    frame(0.6f);
    EXPECT_EQ(level->numBugBorn, 0);
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        const int score = seed % 2 ? 12000 : 8000;
        header->inScore = score;
        const Expect e = expected(seed, score);
        // Working out the expected turn has used up draws, so the generator must be set back
        // before the level makes the same ones.
        Random::seed(seed);
        // Puts the clock one tick before the next turn and 0.99 s into that tick; the frame of
        // 0.02 s makes 1.01 s and sets the turn off. The 17 live bugs hold placement back, so
        // numBugBorn still shows the whole draw.
        level->mTurnTime = level->mTimeEndless - 1;
        level->mTimeUpdates = 0.99f;
        level->numBugLife = 17;
        frame(0.02f);
        ASSERT_EQ(level->mTurnTime, 0) << "a turn started";
        EXPECT_EQ(level->mTimeEndless, e.wait) << "seed " << seed;
        EXPECT_EQ(level->inBugGroupBorn, e.group) << "seed " << seed;
        EXPECT_EQ(level->numBugBorn, e.bugs) << "seed " << seed;
    }
}

TEST_F(TurnTest, TheFirstEndlessTurnComesAtTheFirstTick) {
    startField(MODE_ENDLESS);
    frame(0.6f);
    EXPECT_EQ(level->numBugBorn, 0);
    frame(0.6f);
    // The first bug may already be placed in the frame that starts the turn, so placed and waiting
    // bugs are added up; the lowest band draws at least two.
    EXPECT_GE(level->arrItem.size() + level->numBugBorn, 2u);
    EXPECT_TRUE(level->mTimeEndless == 1 || level->mTimeEndless == 2);
}

struct ThreeHitLimit {
    // The limit counts live three-hit bugs; replacementMax is the highest kind a replacement can
    // be, itself included.
    int score, limit, replacementMax;
};

void PrintTo(const ThreeHitLimit& t, std::ostream* os) { *os << "score " << t.score; }

class ThreeHitTest : public TurnTest, public ::testing::WithParamInterface<ThreeHitLimit> {};

// Endless lets only a band's number of three-hit bugs live at once; the ones
// over it become a kind drawn from the band's range.
TEST_P(ThreeHitTest, EndlessCapsThreeHitBugsByScoreBand) {
    const ThreeHitLimit& t = GetParam();
    startField(MODE_ENDLESS, "", {.speed = 1});
    level->mTimeEndless = 1 << 30;  // no endless turn of its own
    level->inBugGroupBorn = 45;     // kinds 8 and 13
    level->numBugBorn = 200;
    header->inScore = t.score;
    frames(200, 0.31f);
    const std::vector<int> kinds = kindsOnField();
    ASSERT_EQ(kinds.size(), 200u);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), ControlData::BUG_BLOOD3), t.limit);
    EXPECT_EQ(ControlData::mControlData->inBugBlood3, t.limit);
    std::set<int> others;
    // Kind 8 is left out on both sides, because the group yields it directly and it cannot be told
    // from a replacement.
    for (int k : kinds)
        if (k != ControlData::BUG_BLOOD3 && k != 8) others.insert(k);
    std::set<int> range;
    for (int k = 0; k <= t.replacementMax; ++k)
        if (k != 8) range.insert(k);
    EXPECT_EQ(others, range) << "score " << t.score;
}

INSTANTIATE_TEST_SUITE_P(Bands, ThreeHitTest,
                         ::testing::Values(ThreeHitLimit{0, 1, 5}, ThreeHitLimit{399, 1, 5}, ThreeHitLimit{400, 2, 7},
                                           ThreeHitLimit{999, 2, 7}, ThreeHitLimit{1000, 3, 8},
                                           ThreeHitLimit{1499, 3, 8}, ThreeHitLimit{1500, 4, 9},
                                           ThreeHitLimit{2000, 5, 10}, ThreeHitLimit{2499, 5, 10},
                                           ThreeHitLimit{2500, 6, 10}, ThreeHitLimit{90000, 6, 10}));

TEST_F(TurnTest, LevelPlayPlacesThreeHitBugsWithoutLimit) {
    startField(MODE_PLAY, "T 5 41 60", {.speed = 1});
    // Four frames reach the first tick and 60 place the bugs, which leaves a few over. More than
    // ten three-hit bugs is above even the highest endless limit of six.
    frames(70, 0.31f);
    const std::vector<int> kinds = kindsOnField();
    ASSERT_EQ(kinds.size(), 60u);
    EXPECT_GT(std::count(kinds.begin(), kinds.end(), ControlData::BUG_BLOOD3), 10);
}
}  // namespace
