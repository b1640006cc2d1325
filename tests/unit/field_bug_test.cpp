/*
 * Puts single bugs on a field and checks what each way of losing them does to hearts, score,
 * combo, live counters and newly born spiders. A field has to be started before bugs are placed
 * with still(). A bug is then reached either by a recorded tap, which takes effect in the next
 * frame, or by direct calls such as callTouchCheck, runMoveFinish, runDead and mmmBombExplo, which
 * act at once. The parameterised suites run the same steps over several game modes and bug kinds.
 */
#include <gtest/gtest.h>

#include <functional>

#include "field/game_vibrate.h"
#include "field/marks.h"
#include "field/object_move_bezier.h"
#include "field_fixture.h"

namespace {
class BugTest : public FieldTest {
protected:
    // A level-play field whose only turn is far away; its group holds the
    // big spider, so small spiders can be born.
    void play(int mode = MODE_PLAY) {
        // The mission has two targets, one kill of kind 12 (the robot) and one of kind 0. A robot
        // kill therefore completes the first, while the second keeps the game in play.
        startField(mode, mode == MODE_MISSION ? "B 10 0 MT 12 1 MT 0 1" : "T 1000 28 1");
    }
    // Taps the bug at its own position, so the distance is 0 and the hit counts without a recorded
    // tap or a frame.
    static void hit(ObjectItem* bug) { bug->callTouchCheck(bug->rect().worldPosition()); }
    int deadMarks() const { return countNamed("DeadMark"); }
    int smallSpiders() const {
        int n = 0;
        // The list may hold null entries, which are passed over here.
        for (ObjectItem* b : level->arrItem) n += b && b->inBug == ControlData::BUG_SPIDER_SMALL;
        return n;
    }
};

TEST_F(BugTest, ATapHitsOnlyStrictlyInsideTheRadius) {
    play();
    // A position of 100 units is one world unit, so the bug at (100, 200) stands at (1, 2). A tap
    // at (1.5, 2) is exactly 0.5 away and misses; one at (1, 1.5625) is 0.4375 away and hits.
    // These values are binary fractions, so the edge cases are exact.
    struct Case {
        Vec2 tap;  // world point; the bug stands at (1, 2) with radius 0.5
        bool hits;
    } cases[] = {{{1.5f, 2}, false}, {{1, 2.5f}, false}, {{0.5f, 2}, false}, {{1.25f, 2}, true},
                 {{1, 1.5625f}, true}, {{1, 2}, true}};
    for (const Case& c : cases) {
        ObjectItem* bug = still(0, {100, 200});
        frame();
        ASSERT_EQ(worldOf(bug), (Vec2{1, 2}));
        record(c.tap);
        frame();
        EXPECT_EQ(bug->mBlood, c.hits ? 0 : 1) << c.tap.x << ", " << c.tap.y;
        // A missed bug would still stand at this point and could take the next case's tap.
        bug->isDead = true;
    }
}

// Every hit counts toward the combo; the survivor of a hit shows it, the
// three-hit bug at its last point with "move3".
TEST_F(BugTest, HitsPlayTheirAnimationsAndEachRaisesTheCombo) {
    play();
    // Each row lists one animation fewer than the bug has hit points, because the last hit kills.
    // The bug with 5 points keeps "move" for two hits and changes to "move2" from the third.
    struct Case {
        int kind, blood;
        std::vector<std::string> after;  // animation after each surviving hit
    } cases[] = {
        {ControlData::BUG_BLOOD3, 3, {"move2", "move3"}},
        {0, 3, {"move2", "move2"}},
        {4, 2, {"move2"}},
        {5, 5, {"move", "move", "move2", "move2"}},
    };
    for (const Case& c : cases) {
        ObjectItem* bug = still(c.kind, {0, 0}, c.blood);
        frame();
        // The combo carries on from bug to bug, so each row starts it again from 0.
        combo->inCombo = 0;
        for (size_t i = 0; i < c.after.size(); ++i) {
            hit(bug);
            EXPECT_EQ(animationOf(bug), c.after[i]) << "kind " << c.kind << " hit " << i + 1;
            EXPECT_EQ(combo->inCombo, static_cast<int>(i) + 1);
            EXPECT_FALSE(bug->isDead);
        }
        // Read after the surviving hits, so that the 10 points checked below belong to the killing
        // hit alone.
        const int score = header->inScore;
        hit(bug);
        EXPECT_EQ(combo->inCombo, c.blood);
        EXPECT_TRUE(bug->isDead) << "kind " << c.kind;
        EXPECT_EQ(header->inScore, score + 10);
    }
}

TEST_F(BugTest, TappedRobotCostsAHeartExplodesAndItsBlastFreesEveryLiveBugOfTheirHeart) {
    play();
    // Set after play(), since starting a level puts the counter back to 0.
    ControlData::mControlData->inBugRobot = 1;
    ObjectItem* robot = still(ControlData::BUG_ROBOT, {0, 0});
    // This bug is 1.5 world units from the robot, inside the blast's reach of less than 2.0, and
    // it leaves the one dead mark counted below.
    ObjectItem* near = still(0, {150, 0});
    ObjectItem* atTwo = still(0, {200, 0});  // exactly 2.0 away: spared
    ObjectItem* far = still(0, {0, 500});
    frame();
    record({0, 0});
    frame();
    EXPECT_EQ(header->inHeart, 2);
    EXPECT_EQ(animationOf(robot), "explode");
    EXPECT_EQ(robot->mBlood, 0);
    EXPECT_FALSE(robot->isDead) << "it lingers";
    EXPECT_EQ(robot->gameObject()->siblingIndex(), 0) << "drawn beneath the others";
    EXPECT_EQ(ControlData::mControlData->inBugRobot, 0);
    EXPECT_TRUE(near->isDead);
    EXPECT_EQ(deadMarks(), 1);
    EXPECT_EQ(header->inScore, 0) << "a blast scores nothing";
    for (ObjectItem* b : {atTwo, far}) {
        EXPECT_EQ(b->mBlood, 1);
        EXPECT_FALSE(b->isSubHeartPlayer);
    }
    // The shake counts its steps 0.05 s apart, so some time has to pass before its count is above
    // 0.
    runSeconds(0.1f);
    EXPECT_GT(GameVibrate::mGV->inVibrate, 0) << "the screen shakes";

    // Paused, the robot's lingering waits.
    ControlGames::mCG->sendStatusPause();
    // Longer than the robot lingers, so it would be gone by now if its time ran on during the
    // pause.
    runSeconds(2);
    EXPECT_FALSE(robot->isDead);
    ControlGames::mCG->sendStatusPlay();
    runSeconds(1);
    // Only the pointer is compared, never followed, because the robot may already be destroyed.
    EXPECT_EQ(std::count(level->arrItem.begin(), level->arrItem.end(), robot), 0) << "removed about 1 s later";

    // Bugs that were alive at the blast escape without cost; later ones do not.
    far->runMoveFinish();
    EXPECT_EQ(header->inHeart, 2);
    ObjectItem* later = still(0, {0, 300});
    frame();
    later->runMoveFinish();
    EXPECT_EQ(header->inHeart, 1);
}

TEST_F(BugTest, TappedRobotInAMissionIsAMissionKillWithoutHeartOrBlast) {
    play(MODE_MISSION);
    ObjectItem* robot = still(ControlData::BUG_ROBOT, {0, 0});
    // At 0.5 world units this bug is well within a blast's reach, yet not strictly inside the tap
    // radius of 0.5, so neither the tap nor anything but a blast could hurt it here.
    ObjectItem* near = still(0, {50, 0});
    frame();
    record({0, 0});
    frame();
    ASSERT_EQ(MissionTab::mMissionTab->arrItemTabs.size(), 2u);
    EXPECT_TRUE(MissionTab::mMissionTab->arrItemTabs[0]->isCompleted);
    EXPECT_EQ(animationOf(robot), "explode");
    EXPECT_EQ(header->inHeart, 3);
    EXPECT_EQ(near->mBlood, 1) << "no blast";
    EXPECT_TRUE(near->isSubHeartPlayer);
    EXPECT_EQ(status(), GAMES_PLAY) << "one target left";
}

struct Split {
    int mode;
    const char* cause;
    int small;  // small spiders born
};

// GoogleTest finds this overload through the namespace of Split and uses it to describe a failing
// case, so it has to stay in the same namespace as the struct.
void PrintTo(const Split& s, std::ostream* os) { *os << "mode " << s.mode << ", " << s.cause; }

class SpiderSplitTest : public BugTest, public ::testing::WithParamInterface<Split> {};

// The two small spiders join the list while the runner walks it; they are
// reached by the same tap or blast but ignore it, not yet being active.
TEST_P(SpiderSplitTest, BigSpiderSplitsOutsideMissionsHoweverItDies) {
    const Split& s = GetParam();
    play(s.mode);
    ObjectItem* spider = still(ControlData::BUG_SPIDER_BIG, {100, -100});
    still(0, {300, 600});  // keeps the field from emptying
    // The robot stands 1.5 world units from the spider, so a blast at its position reaches the
    // spider. The "tap" and "item" causes leave it alone.
    ObjectItem* robot = still(ControlData::BUG_ROBOT, {250, -100});
    frame();
    const std::string cause = s.cause;
    if (cause == "tap") {
        record(worldOf(spider));
        frame();
    } else if (cause == "blast") {
        // Sets off the blast directly, without a tap on the robot.
        level->mmmBombExplo(robot->rect().worldPosition(), false);
    } else {  // a power item's kill
        spider->runDead();
    }
    EXPECT_EQ(spider->mBlood, 0);
    ASSERT_EQ(smallSpiders(), s.small);
    for (ObjectItem* b : level->arrItem) {
        if (b->inBug != ControlData::BUG_SPIDER_SMALL) continue;
        EXPECT_EQ(b->mBlood, 1) << "ignored the " << cause;
        EXPECT_EQ(worldOf(b), worldOf(spider));
        EXPECT_EQ(b->rect().rotation(), 0);
        EXPECT_FALSE(b->getComponent<ObjectMove>()->isUpdateStartPos);
    }
    if (s.small == 0) return;
    // A frame of no length lets the newborn spiders set up their paths while no game time passes.
    frame(0);
    // Level play: their paths start where the spider died.
    const auto* first = level->arrItem[level->arrItem.size() - 2]->getComponent<ObjectMoveBezier>();
    // Newborn spiders are added at the end of the list, so the entry at size() - 2 is the first of
    // the pair.
    EXPECT_EQ(first->mP0, (Vec2{100, -100}));
    EXPECT_EQ(first->mP3.y, -800);
}

INSTANTIATE_TEST_SUITE_P(Causes, SpiderSplitTest,
                         ::testing::Values(Split{MODE_PLAY, "tap", 2}, Split{MODE_PLAY, "blast", 2},
                                           Split{MODE_PLAY, "item", 2}, Split{MODE_MISSION, "tap", 0},
                                           Split{MODE_MISSION, "blast", 0}, Split{MODE_MISSION, "item", 0}));

// A robot tap in level play sets off a blast that kills a big spider next to
// it: the small ones come while the blast walks the list.
TEST_F(BugTest, ARobotBlastNextToABigSpiderLeavesItsTwoSmallOnes) {
    play();
    still(ControlData::BUG_ROBOT, {0, 0});
    // Only 1.0 world unit from the robot, so the blast kills it. The small spiders are born at the
    // same spot, within reach of the blast still under way, and must keep their hit point.
    ObjectItem* spider = still(ControlData::BUG_SPIDER_BIG, {100, 0});
    frame();
    record({0, 0});
    frame();
    EXPECT_TRUE(spider->isDead);
    EXPECT_EQ(smallSpiders(), 2);
    for (ObjectItem* b : level->arrItem) {
        if (b->inBug == ControlData::BUG_SPIDER_SMALL) {
            EXPECT_EQ(b->mBlood, 1);
        }
    }
}

struct Leave {
    const char* way;
    int mode;
    int kind;
};

void PrintTo(const Leave& l, std::ostream* os) { *os << "kind " << l.kind << " " << l.way << " in mode " << l.mode; }

class LiveCounterTest : public BugTest, public ::testing::WithParamInterface<Leave> {
protected:
    // Returns a reference so that a test can both set and read the counter. Any kind other than
    // the robot gets the three-hit counter, so only those two kinds make sense here.
    int& counter(int kind) const {
        ControlData* d = ControlData::mControlData;
        return kind == ControlData::BUG_ROBOT ? d->inBugRobot : d->inBugBlood3;
    }
    // A way not named here leaves the bug alone; its case then fails, as a counter starting at 2
    // has to drop to 1.
    void leave(ObjectItem* bug, const std::string& way) {
        if (way == "tapped") {
            while (bug->mBlood > 0) hit(bug);
        } else if (way == "escaped") {
            bug->runMoveFinish();
        } else if (way == "escaped, then tapped") {
            // An escaped bug keeps its hit points, so the taps that follow can still use them up.
            // The escape has already lowered the counter, and the kill must not lower it again.
            bug->runMoveFinish();
            while (bug->mBlood > 0) hit(bug);
        } else if (way == "blasted") {
            level->mmmBombExplo(bug->rect().worldPosition(), false);
        } else if (way == "struck") {
            bug->runDead();
        } else if (way == "revived away") {
            level->sendLife();
        }
    }
};

// Each robot and three-hit bug lowers its counter once however it leaves the
// field, and never below zero.
TEST_P(LiveCounterTest, LoweredOnceHoweverTheBugLeaves) {
    const Leave& l = GetParam();
    play(l.mode);
    // Starting from 2 shows a single decrease, to 1; starting from 0 shows that the counter stops
    // at 0 and does not reach -1.
    for (int start : {2, 0}) {
        counter(l.kind) = start;
        // A y of -100 lies in the lower half, which sendLife clears in level play, so the "revived
        // away" way reaches this bug too.
        ObjectItem* bug = still(l.kind, {0, -100}, l.kind == ControlData::BUG_BLOOD3 ? 3 : 1);
        frame();
        leave(bug, l.way);
        const int after = std::max(start - 1, 0);
        EXPECT_EQ(counter(l.kind), after) << l.way << " from " << start;
        // Whatever else happens to it afterwards counts no more.
        bug->runMoveFinish();
        bug->runDead();
        bug->runAddLifeDead();
        // Long enough to take in the removal of a lingering robot, about 1 s after its explosion.
        // The bug may be destroyed by then and is not used again.
        runSeconds(1.1f);
        EXPECT_EQ(counter(l.kind), after) << l.way << " from " << start;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LiveCounterTest,
    ::testing::Values(Leave{"tapped", MODE_PLAY, 12}, Leave{"tapped", MODE_PLAY, 13}, Leave{"tapped", MODE_MISSION, 12},
                      Leave{"tapped", MODE_MISSION, 13}, Leave{"escaped", MODE_PLAY, 12},
                      Leave{"escaped", MODE_PLAY, 13}, Leave{"escaped", MODE_MISSION, 12},
                      Leave{"escaped", MODE_MISSION, 13}, Leave{"escaped, then tapped", MODE_PLAY, 12},
                      Leave{"escaped, then tapped", MODE_PLAY, 13}, Leave{"blasted", MODE_PLAY, 13},
                      Leave{"struck", MODE_PLAY, 12}, Leave{"struck", MODE_PLAY, 13},
                      Leave{"revived away", MODE_PLAY, 12}, Leave{"revived away", MODE_PLAY, 13}));

TEST_F(BugTest, LiveCountersStartFromNothingWithEachLevel) {
    // The controllers are needed before play(), so that the counters can hold leftover values when
    // the level starts.
    makeControllers();
    ControlData::mControlData->inBugRobot = 3;
    ControlData::mControlData->inBugBlood3 = 4;
    play();
    EXPECT_EQ(ControlData::mControlData->inBugRobot, 0);
    EXPECT_EQ(ControlData::mControlData->inBugBlood3, 0);
}

struct Escape {
    int mode, kind;
    bool costs;  // the bug still costs a heart when it escapes
    int hearts;  // hearts lost
};

void PrintTo(const Escape& e, std::ostream* os) {
    *os << "mode " << e.mode << ", kind " << e.kind << (e.costs ? "" : ", freed of its heart");
}

class EscapeTest : public BugTest, public ::testing::WithParamInterface<Escape> {};

TEST_P(EscapeTest, AnEscapeCostsAHeartOutsideMissionsExceptForRobots) {
    const Escape& e = GetParam();
    play(e.mode);
    const int before = header->inHeart;
    ObjectItem* bug = still(e.kind, {0, 0});
    frame();
    // Set after the frame, just before the escape, so that the row decides whether the bug still
    // costs a heart.
    bug->isSubHeartPlayer = e.costs;
    bug->runMoveFinish();
    // The second call has to change nothing: a row that expects one lost heart would otherwise see
    // two.
    bug->runMoveFinish();
    EXPECT_TRUE(bug->isDead);
    EXPECT_EQ(bug->mBlood, 1) << "an escaped bug keeps its hit points";
    EXPECT_EQ(before - header->inHeart, e.hearts);
    EXPECT_EQ(deadMarks(), 0);
    EXPECT_EQ(header->inScore, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, EscapeTest,
                         ::testing::Values(Escape{MODE_PLAY, 0, true, 1}, Escape{MODE_PLAY, 13, true, 1},
                                           Escape{MODE_PLAY, 12, true, 0}, Escape{MODE_PLAY, 0, false, 0},
                                           Escape{MODE_ENDLESS, 5, true, 1}, Escape{MODE_RELAX, 5, true, 1},
                                           Escape{MODE_MISSION, 0, true, 0}, Escape{MODE_MISSION, 13, true, 0}));

TEST_F(BugTest, ReviveClearsTheLowerFieldWithoutScoreOrSplit) {
    play();
    header->inHeart = 0;
    // These two bugs stand just either side of y = 0, the line below which a revive in level play
    // clears the field.
    ObjectItem* low = still(0, {0, -10});
    ObjectItem* high = still(0, {0, 10});
    ObjectItem* spider = still(ControlData::BUG_SPIDER_BIG, {0, -300});
    ObjectItem* robot = still(ControlData::BUG_ROBOT, {0, -200});
    frame();
    level->sendLife();
    EXPECT_EQ(header->inHeart, 3);
    EXPECT_TRUE(low->isDead);
    EXPECT_EQ(high->mBlood, 1);
    EXPECT_TRUE(spider->isDead);
    EXPECT_EQ(smallSpiders(), 0);
    EXPECT_EQ(animationOf(robot), "explode");
    // The marks come from the plain bug and the big spider; the robot plays its explosion instead.
    EXPECT_EQ(deadMarks(), 2);
    EXPECT_EQ(header->inScore, 0);
}

TEST_F(BugTest, TileReviveRestoresOneHeartAndRepeatsTheFirstFourMatrices) {
    startField(MODE_TILE, "TST 100 TBU 0 1 TMA 1 2 3 4 5");
    // The matrices are numbered from 1 in the level text and from 0 in the list, so 1 to 5 become
    // 0 to 4.
    EXPECT_EQ(level->arrMissionBug, (std::vector<int>{0, 1, 2, 3, 4}));
    header->inHeart = 0;
    // In tile mode the clearing line lies much higher than in level play, between y = 690 and y =
    // 710.
    ObjectItem* low = still(0, {0, 690});
    ObjectItem* high = still(0, {0, 710});
    level->sendLife();
    EXPECT_EQ(header->inHeart, 1);
    EXPECT_EQ(level->arrMissionBug, (std::vector<int>{0, 1, 2, 3, 4, 0, 1, 2, 3}));
    EXPECT_TRUE(low->isDead);
    EXPECT_FALSE(high->isDead);
}

TEST_F(BugTest, MissionReviveOnlyRestoresTheHearts) {
    play(MODE_MISSION);
    header->inHeart = -1;
    // Far below the line that level play clears, so its survival shows that a mission revive
    // removes no bugs.
    ObjectItem* low = still(0, {0, -500});
    frame();
    level->sendLife();
    EXPECT_EQ(header->inHeart, 3);
    EXPECT_EQ(low->mBlood, 1);
}
}  // namespace
