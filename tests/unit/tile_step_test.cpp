// The lane levels' step: matrices placed cell by cell on the moving grid,
// the wait while the field is full, the end of the run, the hit windows by
// speed and the revive that extends the run.
#include <algorithm>
#include <set>

#include "core/control_data.h"
#include "core/control_games.h"
#include "field_fixture.h"

namespace {

class TileStepTest : public FieldTest {
protected:
    GameTileLine* line() const { return GameTileLine::mGTL; }
    // Frames of 1/60 s until the field holds n bugs (at most the seconds given).
    bool runUntilBugs(size_t n, float seconds = 5) {
        for (float t = 0; t < seconds; t += 1.0f / 60) {
            if (level->arrItem.size() >= n) return true;
            frame();
        }
        return level->arrItem.size() >= n;
    }
    void clearField() {
        for (ObjectItem* bug : level->arrItem) world.destroy(bug->gameObject());
        level->arrItem.clear();
    }
};

// Cells 0, 5, 10, 15 make a diagonal: one lane each, each a row above the
// one before relative to the grid, which falls with the bugs.
TEST_F(TileStepTest, ADiagonalMatrixPlacesOneBugALaneEachARowHigherATenthApart) {
    startField(MODE_TILE, "TST 10 TSP 300 TBU 0 0 TMA 6");
    std::vector<int> placedAtFrame;
    for (int f = 0; f < 60 && level->arrItem.size() < 4; ++f) {
        const size_t before = level->arrItem.size();
        frame();
        if (level->arrItem.size() > before) placedAtFrame.push_back(f);
    }
    ASSERT_EQ(placedAtFrame.size(), 4u);
    for (size_t k = 1; k < 4; ++k) {
        const int gap = placedAtFrame[k] - placedAtFrame[k - 1];
        EXPECT_TRUE(gap == 6 || gap == 7) << "a tenth of a second at 60 frames a second, got " << gap;
    }
    frames(5);
    EXPECT_LT(line()->mDistanceSub, -100) << "the grid keeps falling";
    for (int r = 0; r < 4; ++r) {
        const Vec2 p = level->arrItem[r]->rect().anchoredPosition;
        EXPECT_EQ(p.x, -270 + 180 * r);
        EXPECT_NEAR(p.y - line()->mDistanceSub, 800 + 180 * r, 0.01f) << "row " << r;
        EXPECT_EQ(level->arrItem[r]->mObjMove->mWay, r);
    }
}

// Moving on to the next matrix is a step of its own: it raises the grid by
// one matrix and places nothing.
TEST_F(TileStepTest, MovingOnToTheNextMatrixTakesAStepAndRaisesTheGrid) {
    startField(MODE_TILE, "TST 10 TSP 0 TBU 0 0 TMA 1 3");
    ControlData::mControlData->mBugSpeedConstant = 0;  // the grid stands still
    frames(7);  // the first step places cell 0 of matrix 0
    ASSERT_EQ(level->arrItem.size(), 1u);
    frames(6);
    EXPECT_EQ(level->arrItem.size(), 1u) << "the step that moves on";
    EXPECT_EQ(level->mTurnTime, 1);
    EXPECT_EQ(line()->mDistanceSub, 720);
    frames(6);
    ASSERT_EQ(level->arrItem.size(), 2u);
    EXPECT_EQ(level->arrItem[1]->rect().anchoredPosition, (Vec2{90, 720 + 800}));
}

// Above 18 bugs the step waits, and the grid goes on falling; at 18 it resumes.
TEST_F(TileStepTest, NineteenBugsHoldThePlacingWhileTheGridFalls) {
    startField(MODE_TILE, "TST 10 TSP 300 TBU 0 0 TMA 6 6");
    for (int i = 0; i < 19; ++i) still(0, {0, 600});
    const float offset = line()->mDistanceSub;
    runSeconds(1);
    EXPECT_EQ(level->arrItem.size(), 19u);
    EXPECT_EQ(level->inTurn, 0);
    EXPECT_NEAR(line()->mDistanceSub, offset - 300, 6) << "one second at 300 units";
    world.destroy(level->arrItem.back()->gameObject());
    level->arrItem.pop_back();
    runSeconds(0.12f);
    EXPECT_EQ(level->arrItem.size(), 19u) << "one placed at 18";
    EXPECT_EQ(level->inTurn, 1);
    runSeconds(0.3f);
    EXPECT_EQ(level->arrItem.size(), 19u);
}

// After the last cell nothing more comes; the run ends once the field is
// empty, won at exactly the target.
class TileEndTest : public TileStepTest, public ::testing::WithParamInterface<int> {};

TEST_P(TileEndTest, TheRunEndsWithTheFieldEmptyAsAWinAtExactlyTheTarget) {
    const int score = GetParam();
    startField(MODE_TILE, "TST 20 TSP 100 TBU 0 0 TMA 1 2");
    ASSERT_TRUE(runUntilBugs(2));
    runSeconds(0.5f);
    EXPECT_EQ(level->arrItem.size(), 2u) << "no third bug";
    EXPECT_EQ(level->mTurnTime, 2);
    EXPECT_EQ(status(), GAMES_PLAY) << "bugs still on the field";
    header->inScore = score;
    clearField();
    runSeconds(0.12f);
    EXPECT_EQ(status(), GAMES_END);
    EXPECT_TRUE(logged(score >= 20 ? "game end: won" : "game end: lost"));
}
INSTANTIATE_TEST_SUITE_P(Scores, TileEndTest, ::testing::Values(19, 20));

// Bomb cells place the robot, other cells the level's kinds, both of them.
TEST_F(TileStepTest, BombCellsPlaceTheRobotAndOtherCellsEitherKind) {
    startField(MODE_TILE, "TST 10 TSP 0 TBU 3 5 TMA 7 6 6 6 6");
    ControlData::mControlData->mBugSpeedConstant = 0;
    ASSERT_TRUE(runUntilBugs(18, 10));
    EXPECT_EQ(level->arrItem[0]->inBug, ControlData::BUG_ROBOT);
    std::multiset<int> kinds;
    for (size_t i = 1; i < level->arrItem.size(); ++i) kinds.insert(level->arrItem[i]->inBug);
    EXPECT_EQ(kinds.count(3) + kinds.count(5), 17u);
    EXPECT_GT(kinds.count(3), 0u);
    EXPECT_GT(kinds.count(5), 0u);
}

// The windows are 45 and 110 ms of travel at the level's speed.
TEST_F(TileStepTest, HitWindowsFollowTheSpeedAndTheirEdgesGradeLower) {
    struct Case {
        int speed;
        float dis10, dis5;
    } table[] = {{400, 0.18f, 0.44f}, {1000, 0.45f, 1.1f}, {0, 0.4f, 0.9f}};  // 0: the scene's windows
    for (const Case& c : table) {
        startField(MODE_TILE, "TST 10 TSP " + std::to_string(c.speed) + " TBU 0 0 TMA 1");
        EXPECT_FLOAT_EQ(line()->mDis10, c.dis10) << c.speed;
        EXPECT_FLOAT_EQ(line()->mDis5, c.dis5) << c.speed;
    }
}

// A revive repeats the first four matrices; a shorter list is repeated whole.
TEST_F(TileStepTest, ReviveAppendsWhatThereIsOfTheFirstFourMatrices) {
    startField(MODE_TILE, "TST 10 TSP 100 TBU 0 0 TMA 1 2");
    level->sendLife();
    EXPECT_EQ(level->arrMissionBug, (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(header->inHeart, 1);
}

// A revive after the last matrix was placed: the appended run starts one
// matrix above the last one, and above the field however far the grid fell.
struct LateRevive {
    float wait;  // seconds after the last placement
    int speed;
};
class TileLateReviveTest : public TileStepTest, public ::testing::WithParamInterface<LateRevive> {};

TEST_P(TileLateReviveTest, ReviveAfterTheLastMatrixStartsTheAppendedOneAboveTheField) {
    const LateRevive c = GetParam();
    startField(MODE_TILE, "TST 10 TSP " + std::to_string(c.speed) + " TBU 0 0 TMA 1 2");
    ASSERT_TRUE(runUntilBugs(2));
    runSeconds(0.12f);  // the step after the last cell
    ASSERT_EQ(level->mTurnTime, 2);
    runSeconds(c.wait);
    const float fallen = line()->mDistanceSub;
    header->inHeart = 0;
    clearField();
    level->sendLife();
    ControlGames::mCG->sendStatusPlay();
    EXPECT_FLOAT_EQ(line()->mDistanceSub, std::max(fallen + 720, line()->mDistanceStart));
    ASSERT_TRUE(runUntilBugs(1));
    EXPECT_GE(level->arrItem[0]->rect().anchoredPosition.y, 720) << "created above the field";
    runSeconds(1);
    EXPECT_EQ(header->inHeart, 1) << "nothing escaped at once";
}
INSTANTIATE_TEST_SUITE_P(Waits, TileLateReviveTest, ::testing::Values(LateRevive{0.3f, 300}, LateRevive{4, 500}));

}  // namespace
