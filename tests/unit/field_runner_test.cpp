/*
 * Steps a field frame by frame and checks how taps are resolved, how dead bugs and broken panes
 * leave their lists, and what pausing or ending the game stops. The usual course is to place
 * objects, run a frame, enter taps and run another frame, in which they are resolved. The results
 * are read from the bugs' blood, the header's hearts, the panes' crack stage and the level's
 * lists. Removal takes one object of a kind per frame, so tests that wait for it count frames.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "field/object_glass.h"
#include "field/object_leaf.h"
#include "field/object_trap.h"
#include "field/object_trap_life.h"
#include "field_fixture.h"

namespace {
class RunnerTest : public FieldTest {
protected:
    int touchMarks() const { return countNamed("TouchMark"); }
    bool anyRecordActive() const {
        // A record is active only while its tap waits to be resolved, so none active after a frame
        // means all are free for new taps.
        for (const DataTouch& t : ControlData::mControlData->arrDataTouch)
            if (t.isActive) return true;
        return false;
    }
    // The world point a tap at this point comes back as from the screen.
    static float roundTrip(float worldY) {
        const Camera& cam = Camera::main();
        return cam.screenToWorldPoint(cam.worldToScreenPoint({0, worldY, 0})).y;
    }
};

// ---- Tap resolution ----

struct Precedence {
    const char* name;
    const char* objects;       // script commands placing leaves, glass and traps
    // One world unit is 100 anchored units: a bug at {200, -200} is hit by a tap at {2, -2}.
    std::vector<Vec2> bugs;    // anchored
    std::vector<Vec2> taps;    // world, all beginning in one frame
    int heartsLost;
    std::vector<int> blood;    // per bug afterwards
    // An untouched pane is at stage 1, so 2 means one crack.
    std::vector<int> glass;    // crack stage per pane afterwards
};

void PrintTo(const Precedence& p, std::ostream* os) { *os << p.name; }

class PrecedenceTest : public RunnerTest, public ::testing::WithParamInterface<Precedence> {};

// A leaf swallows a tap, every pane in reach cracks and swallows it, every
// trap in reach costs a heart and lets it on to the bugs. The frame has one
// tap flag: once a tap was swallowed, later taps of the frame reach neither
// traps nor bugs.
TEST_P(PrecedenceTest, LeafThenGlassThenTrapThenBug) {
    const Precedence& c = GetParam();
    startField(MODE_PLAY, std::string("T 1000 0 1 ") + c.objects);
    std::vector<ObjectItem*> bugs;
    for (Vec2 at : c.bugs) bugs.push_back(still(0, at));
    frame();
    // All taps are entered before the one frame runs, so they share its tap flag; a frame in
    // between would keep a swallowed tap from affecting the next.
    for (Vec2 t : c.taps) tapAt(t);
    frame();
    EXPECT_EQ(3 - header->inHeart, c.heartsLost);
    for (size_t i = 0; i < bugs.size(); ++i) EXPECT_EQ(bugs[i]->mBlood, c.blood[i]) << "bug " << i;
    // Must stop the test on a mismatch, since the loop below indexes the panes by the expected
    // count.
    ASSERT_EQ(level->arrGlass.size(), c.glass.size());
    for (size_t i = 0; i < c.glass.size(); ++i) EXPECT_EQ(level->arrGlass[i]->inGlass, c.glass[i]) << "pane " << i;
    EXPECT_EQ(touchMarks(), static_cast<int>(c.taps.size())) << "every tap in the band leaves a mark";
    EXPECT_FALSE(anyRecordActive());
    EXPECT_FALSE(combo->isTouch);
}

// LeafThenBug and BugThenLeaf use the same two taps in opposite order: with the leaf first the bug
// keeps its blood of 1, with the bug first it dies. TwoTrapsUnderOneTap puts the tap at 15 units,
// between traps at 0 and 30 and in reach of both, so it costs two hearts.
INSTANTIATE_TEST_SUITE_P(
    Taps, PrecedenceTest,
    ::testing::Values(
        Precedence{"LeafThenBug", "L 0 300", {{200, -200}}, {{0, 3}, {2, -2}}, 0, {1}, {}},
        Precedence{"BugThenLeaf", "L 0 300", {{200, -200}}, {{2, -2}, {0, 3}}, 0, {0}, {}},
        Precedence{"GlassThenBug", "G 0 300", {{200, -200}}, {{0, 3}, {2, -2}}, 0, {1}, {2}},
        Precedence{"TrapThenBug", "D 0 300", {{200, -200}}, {{0, 3}, {2, -2}}, 1, {0}, {}},
        Precedence{"LeafOverGlassTrapAndBug", "L 0 0 G 0 0 D 0 0", {{0, 0}}, {{0, 0}}, 0, {1}, {1}},
        Precedence{"GlassOverTrapAndBug", "G 0 0 D 0 0", {{0, 0}}, {{0, 0}}, 0, {1}, {2}},
        Precedence{"TrapOverBug", "D 0 0", {{0, 0}}, {{0, 0}}, 1, {0}, {}},
        Precedence{"TwoTrapsUnderOneTap", "D 0 0 D 30 0", {}, {{0.15f, 0}}, 2, {}, {}},
        Precedence{"TwoPanesCrackTogether", "G 0 0 G 50 0", {{25, 0}}, {{0.25f, 0}}, 0, {1}, {2, 2}},
        Precedence{"TapOnNothing", "L 0 300 G 0 -300 D 300 0", {{-300, 0}}, {{-1, -1}}, 0, {1}, {1}}),
    [](const auto& info) { return std::string(info.param.name); });

struct AtRadius {
    const char* script;
    bool swallows;  // a tap just inside reaches no bug
    int hearts;     // a tap just inside costs
};

void PrintTo(const AtRadius& a, std::ostream* os) { *os << a.script; }

class AtRadiusTest : public RunnerTest, public ::testing::WithParamInterface<AtRadius> {};

// A point exactly at an object's radius misses it; just inside hits.
TEST_P(AtRadiusTest, ATapExactlyAtTheRadiusMisses) {
    const AtRadius& c = GetParam();
    startField(MODE_PLAY, std::string("T 1000 0 1 ") + c.script);
    PlacedObject* placed = nullptr;
    // Each script places a single object, so just one of these three lists has an entry.
    if (!level->arrLeaf.empty()) placed = level->arrLeaf[0];
    if (!level->arrGlass.empty()) placed = level->arrGlass[0];
    if (!level->arrTrap.empty()) placed = level->arrTrap[0];
    ASSERT_TRUE(placed);
    // With the object at the origin, a tap's coordinates give its distance directly.
    ASSERT_EQ(worldOf(placed), (Vec2{}));
    const float r = placed->mRadius;
    ObjectItem* first = still(0, {0, 0});
    // Wide enough to catch every tap used here, so the bug survives only if something swallowed
    // the tap.
    first->mRadius = 5;
    frame();
    // Both points lie on an axis, so their distance is r itself with no rounding from adding two
    // squares. They are entered with record because a trip through the screen could shift them off
    // the radius.
    record({r, 0});
    record({0, -r});
    frame();
    EXPECT_EQ(first->mBlood, 0) << "neither tap was swallowed";
    EXPECT_EQ(header->inHeart, 3);
    for (ObjectGlass* g : level->arrGlass) EXPECT_EQ(g->inGlass, 1);
    // A fresh bug, because the taps on the radius have killed the first one.
    ObjectItem* second = still(0, {0, 0});
    second->mRadius = 5;
    frame();
    record({r * 0.99f, 0});
    frame();
    EXPECT_EQ(second->mBlood, c.swallows ? 1 : 0);
    EXPECT_EQ(header->inHeart, 3 - c.hearts);
}

INSTANTIATE_TEST_SUITE_P(LeafPaneTrap, AtRadiusTest,
                         ::testing::Values(AtRadius{"L 0 0", true, 0}, AtRadius{"G 0 0", true, 0},
                                           AtRadius{"D 0 0", false, 1}));

class CaptureOrderTest : public RunnerTest, public ::testing::WithParamInterface<bool> {};

// Whichever of the two updates runs first in the frame, a tap is resolved in
// the frame in which its touch begins, and its combo graded in that frame or the next.
TEST_P(CaptureOrderTest, ATapIsResolvedInTheFrameItsTouchBegins) {
    FieldTest::Options o;
    o.comboFirst = GetParam();
    startField(MODE_PLAY, "T 1000 0 1", o);
    // Two bugs on one spot, so that a single tap kills both and earns the double.
    ObjectItem* a = still(0, {-100, 0});
    ObjectItem* b = still(0, {-100, 0});
    frame();
    tapAt({-1, 0});
    frame();
    EXPECT_EQ(a->mBlood, 0);
    EXPECT_EQ(b->mBlood, 0);
    EXPECT_FALSE(anyRecordActive());
    EXPECT_EQ(touchMarks(), 1);
    // When the combo updates before the taps are resolved, it sees the kills only in this frame.
    frame();
    EXPECT_EQ(animationOf(combo), "double");
    EXPECT_EQ(header->inScore, 25);
}

INSTANTIATE_TEST_SUITE_P(BothOrders, CaptureOrderTest, ::testing::Bool());

TEST_F(RunnerTest, ATapOutsideTheBandLeavesNeitherRecordNorMark) {
    startField(MODE_PLAY, "T 1000 0 1");
    // The limits take the same trip through the screen as the taps, so the taps at 5.5 and -7 fall
    // exactly on them and not a rounding error to either side. Both limits are outside the band.
    ObjectCombo::mY_Max = roundTrip(5.5f);
    ObjectCombo::mY_Min = roundTrip(-7);
    ObjectItem* top = still(0, {0, 550});
    ObjectItem* bottom = still(0, {0, -700});
    ObjectItem* above = still(0, {200, 600});
    // Small enough that each bug can be hit only by its own tap, yet the tap at 5.49 still reaches
    // the top bug 0.01 away.
    top->mRadius = bottom->mRadius = above->mRadius = 0.2f;
    frame();
    for (Vec2 t : {Vec2{0, 5.5f}, Vec2{0, -7}, Vec2{2, 6}}) tapAt(t);
    frame();
    for (ObjectItem* b : {top, bottom, above}) EXPECT_EQ(b->mBlood, 1);
    EXPECT_EQ(touchMarks(), 0);
    EXPECT_FALSE(combo->isTouch);
    tapAt({0, 5.49f});
    frame();
    EXPECT_EQ(top->mBlood, 0) << "just inside the band";
}

// With three touch records, a fourth tap in the frame is shown but dropped.
TEST_F(RunnerTest, AFullTouchRecordListDropsTheTapButStillShowsItsMark) {
    startField(MODE_PLAY, "T 1000 0 1");
    ASSERT_EQ(ControlData::mControlData->arrDataTouch.size(), 3u);
    ObjectItem* bug = still(0, {-200, -200});
    frame();
    // The first three taps hit nothing and swallow nothing. They only use up the records, so the
    // bug under the fourth survives because that tap was dropped.
    for (Vec2 t : {Vec2{1, 1}, Vec2{1, 2}, Vec2{1, 3}, Vec2{-2, -2}}) tapAt(t);
    frame();
    EXPECT_EQ(bug->mBlood, 1);
    EXPECT_EQ(touchMarks(), 4);
    tapAt({-2, -2});
    frame();
    EXPECT_EQ(bug->mBlood, 0) << "the records were freed";
}

TEST_F(RunnerTest, ATapOnNothingCountsTheLiveBugsAndALeafTapCountsNone) {
    startField(MODE_PLAY, "T 1000 0 1 L 300 300");
    for (int i = 0; i < 4; ++i) still(0, {-300, -100.0f * i});
    // A bug without blood is still in the list but must not be counted: the result is 4, not 5.
    still(0, {0, 0})->mBlood = 0;
    frame();
    record({0, 3});
    frame();
    EXPECT_EQ(level->numBugLife, 4);
    // A value no count here could give, so finding it again proves that the leaf tap did not write
    // the field.
    level->numBugLife = 99;
    record({3, 3});
    frame();
    EXPECT_EQ(level->numBugLife, 99) << "the leaf swallowed it";
}

// Outside play the field is frozen: bugs stand, nothing is placed, taps are
// not taken; play resumes them where they stopped.
TEST_F(RunnerTest, PausedTheFieldStandsStillAndTakesNoTaps) {
    startField(MODE_PLAY, "T 5 0 3");
    runSeconds(1.1f);
    ASSERT_EQ(level->arrItem.size(), 1u);
    ObjectItem* mover = level->arrItem[0];
    ObjectItem* target = still(0, {-200, -200});
    frame();
    for (int state : {GAMES_PAUSE, GAME_SHOP, GAME_BUY_LIFE}) {
        // Set directly, so the same checks run for each state without going through its own way
        // in.
        ControlGames::mCG->mStatus = state;
        const Vec2 at = worldOf(mover);
        tapAt({-2, -2});
        // Long enough for the next bug to appear in a running field, which takes no more than 0.3
        // s once play resumes.
        runSeconds(1);
        EXPECT_EQ(worldOf(mover), at) << "state " << state;
        EXPECT_EQ(level->arrItem.size(), 2u);
        EXPECT_EQ(target->mBlood, 1);
        EXPECT_EQ(touchMarks(), 0);
    }
    const Vec2 before = worldOf(mover);
    ControlGames::mCG->sendStatusPlay();
    frame();
    EXPECT_NE(worldOf(mover), before);
    EXPECT_EQ(target->mBlood, 1) << "a touch that began while paused is not taken later";
    // The third bug comes now because the wait for it stood still during the three pauses and went
    // on from where it was.
    runSeconds(0.3f);
    EXPECT_EQ(level->arrItem.size(), 3u);
}

// ---- Upkeep ----

TEST_F(RunnerTest, TenBugsDyingInOneFrameLeaveOnePerFrameLastPlacedFirst) {
    startField(MODE_PLAY, "T 1000 0 1");
    // Placed first, so it stands at the front of the list and is the one left after ten removals.
    ObjectItem* alive = still(0, {300, 300});
    std::vector<ObjectItem*> dying;
    for (int i = 0; i < 10; ++i) dying.push_back(still(0, {-300, 50.0f * i}));
    frame();
    for (ObjectItem* b : dying) b->runDead();
    // After the first frame ten bugs are left and dying[8] is last; after the tenth, with i at 0,
    // only the live one remains.
    for (int i = 9; i >= 0; --i) {
        frame();
        ASSERT_EQ(level->arrItem.size(), static_cast<size_t>(i + 1));
        EXPECT_EQ(level->arrItem.back(), i ? dying[i - 1] : alive);
    }
    EXPECT_EQ(status(), GAMES_PLAY);
}

TEST_F(RunnerTest, AfterTheEndOnlyTheRemovalOfDeadBugsGoesOn) {
    startField(MODE_PLAY, "T 1000 0 1");
    ObjectItem* a = still(0, {0, 0});
    still(0, {100, 0});
    frame();
    ControlGames::mCG->sendStatusGameEnd();
    a->runDead();
    // Lands on the second bug, at 100 anchored units, which would die if taps were still resolved.
    record({1, 0});
    frame();
    frame();
    EXPECT_EQ(level->arrItem.size(), 1u);
    EXPECT_EQ(level->arrItem[0]->mBlood, 1) << "no taps resolved after the end";
}

TEST_F(RunnerTest, BrokenPanesLeaveOnePerFrameFirstPlacedFirst) {
    startField(MODE_PLAY, "T 1000 0 1 G -300 0 G 0 0 G 300 0 G 0 400");
    // A copy, because the level's own list shrinks during the test. Once removed, a pane's pointer
    // is only compared, never followed.
    std::vector<ObjectGlass*> panes = level->arrGlass;
    for (int i = 0; i < 3; ++i) panes[i]->isDead = true;
    for (int left = 3; left >= 1; --left) {
        frame();
        ASSERT_EQ(level->arrGlass.size(), static_cast<size_t>(left));
        // With 3 left the front is panes[1], with 2 left panes[2], and at the end the unbroken
        // panes[3].
        EXPECT_EQ(level->arrGlass.front(), left > 1 ? panes[4 - left] : panes[3]);
    }
}

TEST_F(RunnerTest, APaneCracksFourTimesAndBreaksOnTheFifthTap) {
    startField(MODE_PLAY, "T 1000 0 1 G 0 0");
    ObjectGlass* pane = level->arrGlass[0];
    ObjectItem* under = still(0, {0, 0});
    frame();
    // The pane starts at stage 1, so four taps take it through stages 2 to 5 and each shows the
    // animation of its stage.
    for (const char* crack : {"grass02", "grass03", "grass04", "grass05"}) {
        record({0, 0});
        frame();
        EXPECT_EQ(animationOf(pane), crack);
        EXPECT_FALSE(pane->isDead);
    }
    record({0, 0});
    frame();
    // In the frame of the break the pane is only flagged and can still be read; the next frame
    // takes it off the list.
    EXPECT_TRUE(pane->isDead);
    EXPECT_EQ(under->mBlood, 1) << "the fifth tap is swallowed too";
    frame();
    EXPECT_TRUE(level->arrGlass.empty());
    EXPECT_EQ(countNamed("Glass"), 1) << "only the layer of that name is left";
    record({0, 0});
    frame();
    EXPECT_EQ(under->mBlood, 0) << "nothing swallows taps any more";
}

// A trap's mark grows for half a second, fades and is gone after one; marks
// of several taps do not pile up under the trap.
TEST_F(RunnerTest, ATrapCostsAHeartOnEveryTapAndItsMarkGoesAfterASecond) {
    startField(MODE_PLAY, "T 1000 0 1 D 0 0");
    ObjectTrap* trap = level->arrTrap[0];
    frame();
    record({0, 0});
    frame();
    EXPECT_EQ(header->inHeart, 2);
    // The mark is a child of the trap, so the number of children shows whether marks pile up.
    ASSERT_EQ(trap->gameObject()->childCount(), 1u);
    GameObject* mark = trap->gameObject()->child(0);
    EXPECT_EQ(mark->rect().anchoredPosition, (Vec2{}));
    runSeconds(0.5f);
    EXPECT_NEAR(mark->rect().localScale.x, 1, 0.02);
    record({0, 0});
    frame();
    EXPECT_EQ(header->inHeart, 1);
    EXPECT_EQ(countNamed("TrapLife"), 2);
    // The first mark is now 1.1 s old and gone, the second 0.6 s. Another half second takes the
    // second to 1.1 s as well.
    runSeconds(0.6f);
    EXPECT_EQ(countNamed("TrapLife"), 1) << "the first has gone";
    runSeconds(0.5f);
    EXPECT_EQ(countNamed("TrapLife"), 0);
}

// ---- The end ----

TEST_F(RunnerTest, AGameThatHasEndedStaysEnded) {
    startField(MODE_MISSION, "B 0 3");
    ObjectItem* bug = still(0, {0, 0});
    frame();
    record({0, 0});
    frame();
    ASSERT_EQ(status(), GAMES_END) << "no targets: the first kill wins";
    EXPECT_EQ(header->inHeart, 2) << "and costs a heart";
    // Clears what the first ending logged, so that a \"game end\" found below could only come from
    // a second one.
    Log::drain();
    // No hearts, a further kill reported to the mission and a life message are each given a chance
    // to end the game again.
    header->inHeart = 0;
    MissionTab::mMissionTab->setBugDead(0);
    level->sendLife();
    frames(3);
    EXPECT_EQ(status(), GAMES_END);
    EXPECT_FALSE(logged("game end"));
    // The bug may already be destroyed, so its pointer serves only as a value to look for.
    EXPECT_EQ(std::count(level->arrItem.begin(), level->arrItem.end(), bug), 0) << "dead bugs are still removed";
}
}  // namespace
