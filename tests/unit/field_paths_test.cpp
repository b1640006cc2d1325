#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "field/bezier.h"
#include "field/object_move_bezier.h"
#include "field/object_move_line.h"
#include "field_fixture.h"

namespace {
float polygonLength(const ObjectMoveBezier& m) {
    return (m.mP1 - m.mP0).length() + (m.mP2 - m.mP1).length() + (m.mP3 - m.mP2).length();
}

bool isFieldX(float x) { return x == std::floor(x) && x >= -380 && x <= 379; }

TEST(BezierTest, CurvesClampTheirParameterAndTheThreeDimensionalFormulaDoesNot) {
    const Vec2 p0{0, 0}, p1{0, 300}, p2{300, 300}, p3{300, 0};
    const std::pair<float, Vec2> cubic[] = {
        {0, p0}, {1, p3}, {-0.5f, p0}, {1.5f, p3}, {0.5f, {150, 225}},  // (0 + 3*0 + 3*300 + 300) / 8, (0 + 900 + 900) / 8
    };
    for (auto [t, want] : cubic) EXPECT_EQ(Bezier::BezierVec2(t, p0, p1, p2, p3), want) << "t " << t;
    EXPECT_EQ(Bezier::BezierVec2(0.5f, p0, p1, p2), (Vec2{75, 225}));
    EXPECT_EQ(Bezier::BezierVec2(2, p0, p1, p2), p2);
    // t = 2: u = -1, so -p0 + 6 p1 - 12 p2 + 8 p3.
    EXPECT_EQ(Bezier::CalculateBezier(2, {0, 0, 0}, {0, 300, 0}, {300, 300, 0}, {300, 0, 0}), (Vec3{-1200, -1800, 0}));
}

class PathTest : public FieldTest {
protected:
    // A moving bug of kind 0, cloned the way the runner clones one, then
    // started (its path chosen) by a frame.
    ObjectMoveBezier* spawn(bool startsAtEdge, Vec2 at = {}) {
        GameObject* go = Resources::instantiate(level->arrGOI.at(0), level->arrLayout[0]->gameObject());
        auto* move = go->getComponent<ObjectMoveBezier>();
        move->setBegin(startsAtEdge);
        go->rect().anchoredPosition = at;
        level->arrItem.push_back(go->getComponent<ObjectItem>());
        return move;
    }
};

// Speed first, then the four x in turn; the time is the control polygon's
// length over the speed, times the age factor (0.7 before any choice).
TEST_F(PathTest, EdgePathDrawsInOrderAndTakesPolygonOverSpeedTimesTheAgeFactor) {
    startField(MODE_PLAY, "T 1000 0 1", {.speed = 500});
    ObjectMoveBezier* move = spawn(true);
    Random::seed(99);
    Random::range(500.0f, 500.0f);
    float xs[4];
    for (float& x : xs) x = static_cast<float>(Random::range(-380, 380));
    Random::seed(99);
    frame(0);
    EXPECT_EQ(move->mP0, (Vec2{xs[0], 720}));
    EXPECT_EQ(move->mP1, (Vec2{xs[1], 240}));
    EXPECT_EQ(move->mP2, (Vec2{xs[2], -240}));
    EXPECT_EQ(move->mP3, (Vec2{xs[3], -720}));
    EXPECT_EQ(move->rect().anchoredPosition, move->mP0);
    EXPECT_FLOAT_EQ(move->mTimeMax, polygonLength(*move) / 500 * 0.7f);
    // 480 + 480 + 480 straight down is the shortest such polygon: 1440 / 500 * 0.7.
    EXPECT_GE(move->mTimeMax, 2.016f * (1 - 1e-6f));
}

TEST_F(PathTest, AtTheEndTheBugStandsOnTheLastPointAndEscapesOnce) {
    startField(MODE_PLAY, "T 1000 0 1", {.speed = 2000});
    ObjectMoveBezier* move = spawn(true);
    frame(0);
    const auto* bug = move->getComponent<ObjectItem>();
    const float dt = 0.01f;
    while (move->mTimeUpdate + dt < move->mTimeMax) {
        frame(dt);
        ASSERT_FALSE(bug->isDead);
    }
    EXPECT_NE(move->rect().anchoredPosition, move->mP3);
    frame(dt);
    EXPECT_EQ(move->rect().anchoredPosition, move->mP3);
    EXPECT_TRUE(bug->isDead);
    EXPECT_EQ(header->inHeart, 2);
    // Stepped again before the runner removes it: still at the end, no second heart.
    for (int i = 0; i < 3; ++i) move->updateMove();
    EXPECT_EQ(move->rect().anchoredPosition, move->mP3);
    EXPECT_EQ(header->inHeart, 2);
}

// Three equal steps down from where the bug stands to y = -800.
TEST_F(PathTest, PathFromWhereTheBugStandsEndsBelowTheField) {
    startField(MODE_PLAY, "T 1000 0 1");
    const std::pair<float, std::array<float, 3>> cases[] = {
        {100, {-200, -500, -800}}, {400, {0, -400, -800}}, {-500, {-600, -700, -800}}, {-800, {-800, -800, -800}}};
    std::vector<ObjectMoveBezier*> moves;
    for (const auto& c : cases) moves.push_back(spawn(false, {50, c.first}));
    frame(0);
    for (size_t i = 0; i < moves.size(); ++i) {
        const ObjectMoveBezier& m = *moves[i];
        const auto& [y, ys] = cases[i];
        EXPECT_EQ(m.mP0, (Vec2{50, y})) << "start " << y;
        EXPECT_EQ(m.rect().anchoredPosition, (Vec2{50, y})) << "stays where it is";
        EXPECT_EQ(m.mP1.y, ys[0]) << "start " << y;
        EXPECT_EQ(m.mP2.y, ys[1]) << "start " << y;
        EXPECT_EQ(m.mP3.y, ys[2]) << "start " << y;
        for (float x : {m.mP1.x, m.mP2.x, m.mP3.x}) EXPECT_TRUE(isFieldX(x)) << x;
    }
}

// In mission and relax modes every bug crosses from an edge, wherever it stands:
// top to bottom, bottom to top, or (twice as often) left to right.
class EdgePathTest : public PathTest, public ::testing::WithParamInterface<int> {};

TEST_P(EdgePathTest, PathsCrossFromAnEdgeAndNeverRightToLeft) {
    const int mode = GetParam();
    {
        startField(mode, "B 0 1");
        ObjectMoveBezier* move = spawn(false, {10, 20});
        frame(0);
        int down = 0, up = 0, across = 0;
        const int n = 800;
        for (int i = 0; i < n; ++i) {
            if (i) move->runAwake();
            const ObjectMoveBezier& m = *move;
            ASSERT_EQ(move->rect().anchoredPosition, m.mP0) << "moved to the start of its path";
            if (m.mP0.y == 720) {
                ++down;
                EXPECT_TRUE(m.mP1.y == 240 && m.mP2.y == -240 && m.mP3.y == -720);
            } else if (m.mP0.y == -720) {
                ++up;
                EXPECT_TRUE(m.mP1.y == -240 && m.mP2.y == 240 && m.mP3.y == 720);
            } else {
                ++across;
                ASSERT_TRUE(m.mP0.x == -600 && m.mP1.x == -200 && m.mP2.x == 200 && m.mP3.x == 600) << "mode " << mode;
                for (float y : {m.mP0.y, m.mP1.y, m.mP2.y, m.mP3.y}) EXPECT_TRUE(y == std::floor(y) && y >= -400 && y <= 399);
            }
        }
        EXPECT_NEAR(down, n / 4, n / 16) << "mode " << mode;
        EXPECT_NEAR(up, n / 4, n / 16) << "mode " << mode;
        EXPECT_NEAR(across, n / 2, n / 16) << "mode " << mode;
    }
}

INSTANTIATE_TEST_SUITE_P(MissionAndRelax, EdgePathTest, ::testing::Values(MODE_MISSION, MODE_RELAX));

TEST_F(PathTest, TheBugFacesItsStepAndMinusNinetyWhenItDoesNotMove) {
    startField(MODE_PLAY, "T 1000 0 1");
    ObjectMoveBezier* move = spawn(true);
    frame(0);
    EXPECT_FLOAT_EQ(move->rect().rotation(), -90) << "a step of no time does not move it";
    for (int i = 0; i < 20; ++i) {
        const Vec2 q = move->rect().anchoredPosition;
        frame(0.05f);
        const Vec2 p = move->rect().anchoredPosition;
        ASSERT_NE(p, q);
        EXPECT_FLOAT_EQ(move->rect().rotation(), std::atan2(p.y - q.y, p.x - q.x) * 57.29578f - 90);
    }
}

// The Bezier movement chooses its path when it first becomes active, after
// the spawner has said where it starts; a lane drop reads its cell while it
// is being cloned.
TEST_F(PathTest, CurvedPathIsChosenAtFirstActivityAndALaneDropWhileCloned) {
    startField(MODE_TILE, "");
    GameTileLine* line = GameTileLine::mGTL;
    line->mPosMatrixCreate = {2, 1};
    line->mDistanceSub = -100;
    GameObject* lane = Resources::instantiate(Resources::load("P/OIL0"), level->arrLayout[0]->gameObject());
    line->mPosMatrixCreate = {0, 0};  // too late for the clone
    auto* drop = lane->getComponent<ObjectMoveLine>();
    EXPECT_EQ(drop->rect().anchoredPosition, (Vec2{90, 880}));
    EXPECT_EQ(drop->mPosTo, (Vec2{90, -720}));
    EXPECT_EQ(drop->mWay, 2);
    EXPECT_EQ(drop->rect().rotation(), 180);

    GameObject* curved = Resources::instantiate(Resources::load("P/OI0"), level->arrLayout[0]->gameObject());
    auto* move = curved->getComponent<ObjectMoveBezier>();
    move->setBegin(false);
    curved->rect().anchoredPosition = {0, 100};
    EXPECT_EQ(move->mP3, (Vec2{})) << "no path before it is active";
    frame(0);
    EXPECT_EQ(move->mP0, (Vec2{0, 100})) << "the spawner's choice was seen";
    EXPECT_EQ(move->mP3.y, -800);
}

// A lane bug drops at the grid speed times its own factor and is over once
// it is closer than 5 units to the end of its lane.
TEST_F(PathTest, LaneDropRunsAtTheGridSpeedAndEndsWithinFiveUnits) {
    startField(MODE_TILE, "");
    ControlData::mControlData->mBugSpeedConstant = 300;
    GameTileLine* line = GameTileLine::mGTL;
    still(0, {0, 600});  // the field is never empty, so the lane run does not end
    struct Case {
        float distance, dt, scale;
        int frames;
    } table[] = {
        {64, 0.1f, 1, 2},      // 30 a step: 34 left, then 4
        {4.5f, 0.001f, 1, 1},  // 0.3 a step: 4.2 left, over at once
        {5.5f, 0.001f, 1, 2},  // 5.2, then 4.9
        {64, 0.1f, 0.4f, 5},   // under ice 12 a step: 52, 40, 28, 16, 4
    };
    for (const Case& c : table) {
        line->mPosMatrixCreate = {1, 0};
        line->mDistanceSub = -720 + c.distance - 800;
        GameObject* go = Resources::instantiate(Resources::load("P/OIL0"), level->arrLayout[0]->gameObject());
        auto* bug = go->getComponent<ObjectItem>();
        level->arrItem.push_back(bug);
        auto* drop = go->getComponent<ObjectMoveLine>();
        drop->mTimeScale = c.scale;
        int steps = 0;  // the first frame starts the bug and steps it
        while (!bug->isDead && steps < 100) {
            const float before = go->rect().anchoredPosition.y;
            frame(c.dt);
            ++steps;
            if (!bug->isDead) {
                EXPECT_NEAR(before - go->rect().anchoredPosition.y, 300 * c.dt * c.scale, 1e-3);
            }
        }
        EXPECT_EQ(steps, c.frames) << "distance " << c.distance << " dt " << c.dt << " scale " << c.scale;
        EXPECT_EQ(go->rect().anchoredPosition.x, -90) << "lane 1";
        header->inHeart = 1;
        ControlGames::mCG->sendStatusPlay();
    }
}
// A new age class counts for the paths chosen after it; bugs already on
// their way keep their time.
TEST_F(PathTest, OnlyPathsChosenAfterANewAgeClassUseItsFactor) {
    startField(MODE_PLAY, "T 1000 0 1", {.speed = 400});
    ObjectMoveBezier* before = spawn(true);
    frame(0);
    const float beforeTime = before->mTimeMax;
    EXPECT_FLOAT_EQ(beforeTime, polygonLength(*before) / 400 * 0.7f);
    AdsManager::mAds->mAgeSet(AdsManager::AGE_PG);
    ObjectMoveBezier* after = spawn(true);
    frame(0);
    EXPECT_FLOAT_EQ(after->mTimeMax, polygonLength(*after) / 400 * 0.9f);
    EXPECT_EQ(before->mTimeMax, beforeTime);
}

class AgeFactorTest : public GameTest {
protected:
    AdsManager* restart() {
        if (AdsManager::mAds) {
            world.destroy(AdsManager::mAds->gameObject());
            world.flushDestroyed();
        }
        build(R"({"name":"Ads","components":{"AdsManager":{"mTimeScale":0.5}}})");
        return AdsManager::mAds;
    }
};

TEST_F(AgeFactorTest, SetStoresAnyClassAndOnlyTheFourClassesSetTheFactor) {
    Store::main().setInt("age", 3);
    AdsManager* ads = restart();
    EXPECT_EQ(ads->mTimeScale, 0.7f);
    const std::pair<int, float> cases[] = {{0, 1.0f}, {1, 0.9f}, {7, 0.9f}, {2, 0.8f}, {-1, 0.8f}, {3, 0.7f}, {0, 1.0f}};
    for (auto [age, factor] : cases) {
        ads->mAgeSet(age);
        EXPECT_EQ(ads->inAGE, age);
        EXPECT_EQ(Store::main().getInt("age", 99), age);
        EXPECT_EQ(ads->mTimeScale, factor) << "class " << age;
    }
    EXPECT_FALSE(Store::main().isDirty()) << "written to disk at once";
}

// What is stored under "age" is read when the component is created; a class
// outside 0..3 is kept but leaves the scene's factor (0.5 here).
TEST_F(AgeFactorTest, CreationReadsTheStoredClass) {
    struct Case {
        bool stored;
        int age;
        int inAGE;
        float factor;
    } cases[] = {{false, 0, 3, 0.7f}, {true, 0, 0, 1.0f}, {true, 2, 2, 0.8f}, {true, 7, 7, 0.5f}, {true, -1, -1, 0.5f}};
    for (const Case& c : cases) {
        Store::main().deleteAll();
        if (c.stored) Store::main().setInt("age", c.age);
        AdsManager* ads = restart();
        EXPECT_EQ(ads->inAGE, c.inAGE);
        EXPECT_EQ(ads->mTimeScale, c.factor) << "stored " << c.stored << " " << c.age;
    }
    restart()->mAgeSet(AdsManager::AGE_G);
    Store::main().open(Store::main().path());
    AdsManager* again = restart();
    EXPECT_EQ(again->inAGE, 0);
    EXPECT_EQ(again->mTimeScale, 1.0f);
}
}  // namespace
