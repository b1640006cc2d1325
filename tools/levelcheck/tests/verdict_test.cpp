// The checker's verdict on made-up runs: a set that plays as designed passes,
// and each way a set can go wrong fails with a line that names the level.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "verdict.h"

namespace {

// With two profiles, five seeds make ten runs per player and level, so one casual win is worth ten
// percentage points at one level.
constexpr int kSeeds = 5;

// Every run of a set of `count` levels; `casualWins(level)` says in how many of
// its ten runs the casual player wins. The good player always wins.
std::vector<RunResult> makeSet(FieldSet set, int count, const std::function<int(int)>& casualWins) {
    std::vector<RunResult> out;
    for (int n = 1; n <= count; ++n)
        for (int player = 0; player < 2; ++player)
            for (int i = 0; i < 2 * kSeeds; ++i) {
                RunResult r;
                // Odd i plays with items and i / 2 is the seed: i = 0 is seed 0 with a fresh
                // profile, i = 9 is seed 4 with items.
                r.plan = {set, n, player, i % 2 == 1, i / 2};
                // Some bugs and one escape make both a win and a loss look earned, so an untouched
                // set raises no complaint from the run checks.
                r.tally.bugs = 20;
                r.tally.escapes = 1;
                // Wins go to the lowest i, so losses gather at the high seeds: with 8 wins, both
                // runs of seed 4 are lost.
                r.won = player == 0 || i < casualWins(n);
                // A loss has no hearts left, which in a mission keeps it from counting as a list
                // that ran out.
                r.hearts = r.won ? 2 : 0;
                out.push_back(r);
            }
    return out;
}

// Full to level 20, then one win in ten fewer every few levels, down to two.
int designed(int n) { return n <= 20 ? 10 : std::max(2, 10 - (n - 20) / 7); }

// Looks for part of a line, so a case passes even if the spoiled set raises other failures beside
// the expected one.
bool mentions(const std::vector<std::string>& failures, const std::string& text) {
    for (const std::string& f : failures)
        if (f.find(text) != std::string::npos) return true;
    return false;
}

// Asks for the whole-set checks too, so the casual curve and the last ten levels are judged as
// well.
std::vector<std::string> verdict(const std::vector<RunResult>& runs, FieldSet set = FieldSet::Levels) {
    return checkSet(groupRuns(runs, set), kSeeds, true);
}

// The designed curve stays inside every bound: a block is at most 0.3 below the one before, and
// levels 71 to 80 give 5 x 3 + 5 x 2 = 25 casual wins of 100. Comparing with an empty list makes a
// mismatch print the failures.
TEST(LevelcheckVerdict, ASetThatFallsGentlyPasses) {
    EXPECT_EQ(verdict(makeSet(FieldSet::Levels, 80, designed)), std::vector<std::string>{});
    EXPECT_EQ(verdict(makeSet(FieldSet::Missions, 50, designed), FieldSet::Missions), std::vector<std::string>{});
}

// Each case spoils a passing set in one way and expects a particular line.
TEST(LevelcheckVerdict, EachWayASetGoesWrongIsNamed) {
    struct Case {
        const char* what;
        std::function<void(std::vector<RunResult>&)> spoil;
        const char* expected;
    };
    // Hands back a reference so that the cases can change the run in place. A run that is not
    // there throws, which fails the test instead of letting a case spoil nothing.
    auto runOf = [](std::vector<RunResult>& runs, int level, int player, bool items, int seed) -> RunResult& {
        for (RunResult& r : runs)
            if (r.plan.number == level && r.plan.player == player && r.plan.items == items && r.plan.seed == seed) return r;
        throw std::logic_error("no such run");
    };
    // The places are chosen to fit the designed set. Level 60 has 5 casual wins, so seed 3 with a
    // fresh profile (i = 6) is already lost and only its escape has to go. In the wall case only
    // seed 0 wins after level 50, 2 runs of 10, hence 20%.
    const Case cases[] = {
        {"good player loses two seeds with items",
         [&](auto& runs) { runOf(runs, 33, 0, true, 1).won = runOf(runs, 33, 0, true, 4).won = false; },
         "level 33: the good player wins 3 of 5 with items"},
        {"casual player loses an early level",
         [&](auto& runs) { runOf(runs, 7, 1, false, 2).won = false; }, "level 7: the casual player loses 1 of 10"},
        {"a wall after level 50",
         [](auto& runs) { for (RunResult& r : runs) if (r.plan.player == 1) r.won = r.plan.number <= 50 || r.plan.seed == 0; },
         "level 51-55: a wall, the casual win rate drops from 100% to 20%"},
        {"the end is no challenge",
         [](auto& runs) { for (RunResult& r : runs) if (r.plan.player == 1 && r.plan.number > 70) r.won = r.plan.seed < 4; },
         "the casual player wins 80 of 100 runs of the last ten levels"},
        {"a win with no bug", [&](auto& runs) { runOf(runs, 12, 0, false, 0).tally.bugs = 0; },
         "level 12: good player, seed 0: won with no bug on the field"},
        {"a loss with nothing escaped",
         [&](auto& runs) { runOf(runs, 60, 1, false, 3).tally.escapes = 0; },
         "level 60: casual player, seed 3: lost with no bug escaped and no heart lost to a tap"},
        {"a run that could not be played", [&](auto& runs) { runOf(runs, 9, 0, true, 2).fault = "play does not begin"; },
         "level 9: good player, seed 2 with items: play does not begin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so that one spoiled run does not carry over into the next.
        std::vector<RunResult> runs = makeSet(FieldSet::Levels, 80, designed);
        c.spoil(runs);
        const std::vector<std::string> failures = verdict(runs);
        EXPECT_TRUE(mentions(failures, c.expected)) << ::testing::PrintToString(failures);
    }
}

// Mission 44 has 7 casual wins, so i = 7 to 9 are lost, the last being seed 4 with items. Hearts
// left on a lost mission mark a list that ran out; the ordinary escape still recorded must not
// excuse it.
TEST(LevelcheckVerdict, AMissionWhoseListRunsOutWithNoTargetEscapedIsAFault) {
    std::vector<RunResult> runs = makeSet(FieldSet::Missions, 50, designed);
    for (RunResult& r : runs)
        if (r.plan.number == 44 && r.plan.player == 1 && !r.won) r.hearts = 2, r.tally.targetEscapes = 0;
    EXPECT_TRUE(mentions(verdict(runs, FieldSet::Missions), "mission 44: casual player, seed 4 with items: "
                                                            "the mission list ran out with no target escaped"));
}

// Level n gets n casual wins, and 11 or 12 simply means all ten, so the two levels of the last
// block reach a rate of 1.
TEST(LevelcheckVerdict, BlocksOfFiveAverageTheCasualRuns) {
    const std::vector<Block> blocks = casualBlocks(groupRuns(makeSet(FieldSet::Missions, 12, [](int n) { return n; }), FieldSet::Missions));
    // An assertion, not an expectation, because the lines below index into the blocks.
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].first, 1);
    EXPECT_EQ(blocks[0].last, 5);
    EXPECT_FLOAT_EQ(blocks[0].casualRate, 0.3f);  // 1 + 2 + 3 + 4 + 5 wins of 50
    EXPECT_EQ(blocks[2].first, 11);
    EXPECT_EQ(blocks[2].last, 12);
    EXPECT_FLOAT_EQ(blocks[2].casualRate, 1.0f);  // a shorter last block
}

}  // namespace
