#include <gtest/gtest.h>

#include <cmath>

#include "field/game_coin_text.h"
#include "field/game_vibrate.h"
#include "field/marks.h"
#include "field_fixture.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {
class FeedbackTest : public FieldTest {
protected:
    GameScoreText* popUp(int i) const {
        return world.find("Pop" + std::to_string(i), true)->getComponent<GameScoreText>();
    }
    int popUpsShown() const { return popUp(0)->gameObject()->activeSelf() + popUp(1)->gameObject()->activeSelf(); }
};

class ScoreModeTest : public FeedbackTest, public ::testing::WithParamInterface<int> {};

// Score counts in every mode; pop-ups show only in endless and tile mode,
// never for 0, and not when the whole pool is showing.
TEST_P(ScoreModeTest, ScoreCountsEverywhereAndPopUpsShowInEndlessAndTile) {
    const int mode = GetParam();
    startField(mode, mode == MODE_PLAY ? "T 1000 0 1" : "");
    const bool pops = mode == MODE_ENDLESS || mode == MODE_TILE;
    GameScore* score = GameScore::mGS;
    EXPECT_EQ(score->isDisplayScore, pops);
    score->setTextScore(0, {});
    EXPECT_EQ(popUpsShown(), 0) << "0 shows nothing";
    const int expectShown[] = {1, 2, 2};
    for (int i = 0; i < 3; ++i) {
        score->setTextScore(7, {10.0f * i, 20});
        EXPECT_EQ(popUpsShown(), pops ? expectShown[i] : 0);
    }
    EXPECT_EQ(header->inScore, 21) << "every score counts, shown or not";
}

INSTANTIATE_TEST_SUITE_P(Modes, ScoreModeTest,
                         ::testing::Values(MODE_PLAY, MODE_ENDLESS, MODE_MISSION, MODE_RELAX, MODE_TILE));

TEST_F(FeedbackTest, AKillInLevelPlayAddsItsScoreWithoutAPopUp) {
    startField(MODE_PLAY, "T 1000 0 1");
    ObjectItem* bug = still(0, {0, 0});
    bug->varScore = 35;
    frame();
    record({0, 0});
    frame();
    EXPECT_EQ(header->inScore, 35);
    EXPECT_EQ(popUpsShown(), 0);
}

// A tile kill scores by its distance from the line and shows that; a "bad" kill shows nothing.
TEST_F(FeedbackTest, ATileKillShowsItsPointsAndABadOneNothing) {
    startField(MODE_TILE, "");
    GameTileLine::mGTL->mDis10 = 0.5f;
    GameTileLine::mGTL->mDis5 = 1;
    ObjectItem* perfect = still(0, {0, -520});
    ObjectItem* bad = still(1, {300, 0});
    frame(0);
    record({0, -5.2f});
    frame(0);
    EXPECT_EQ(perfect->mBlood, 0);
    EXPECT_EQ(header->inScore, 10);
    EXPECT_EQ(popUp(0)->mText->text, "+10");
    EXPECT_EQ(popUp(0)->rect().anchoredPosition, (Vec2{0, -520}));
    record({3, 0});
    frame(0);
    EXPECT_EQ(bad->mBlood, 0);
    EXPECT_EQ(header->inScore, 10);
    EXPECT_EQ(popUpsShown(), 1);
}

// "+N" in white grows from 0.01 to 1 over 0.5 s, then fades over 0.5 s and
// is back in the pool one second after it started.
TEST_F(FeedbackTest, APopUpGrowsFadesAndReturnsToThePoolAfterASecond) {
    startField(MODE_ENDLESS);
    GameScoreText* pop = popUp(0);
    GameScore::mGS->setTextScore(25, {40, -60});
    EXPECT_TRUE(pop->gameObject()->activeSelf());
    EXPECT_EQ(pop->mText->text, "+25");
    EXPECT_EQ(pop->mText->color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(pop->rect().anchoredPosition, (Vec2{40, -60}));
    EXPECT_EQ(pop->mTimeUpdate, 1.1f);
    frame(0.05f);
    EXPECT_LT(pop->rect().localScale.x, 1);
    EXPECT_GT(pop->rect().localScale.x, 0.01f);
    EXPECT_EQ(pop->rect().localScale.z, 1);
    frames(9, 0.05f);
    EXPECT_NEAR(pop->rect().localScale.x, 1, 1e-4) << "grown at 0.5 s";
    EXPECT_EQ(pop->mText->color.a, 1);
    frames(5, 0.05f);
    EXPECT_LT(pop->mText->color.a, 1) << "fading";
    EXPECT_TRUE(pop->gameObject()->activeSelf());
    frames(6, 0.05f);
    EXPECT_FALSE(pop->gameObject()->activeSelf()) << "back in the pool at 1.0 s";
    GameScore::mGS->setTextScore(3, {});
    EXPECT_TRUE(pop->gameObject()->activeSelf()) << "and used again";
}

// The 1.1 s timer hides a pop-up whose tweens have not ended by then.
TEST_F(FeedbackTest, APopUpHidesAfterOnePointOneSecondsAtTheLatest) {
    startField(MODE_ENDLESS);
    GameScoreText* pop = popUp(0);
    pop->mTimeAni = 2;
    GameScore::mGS->setTextScore(5, {});
    runSeconds(1.05f, 0.05f);
    EXPECT_TRUE(pop->gameObject()->activeSelf());
    frames(2, 0.05f);
    EXPECT_FALSE(pop->gameObject()->activeSelf());
}

// Marks stay until their image is switched off, then remove themselves; a
// dead mark lies beneath the bugs, turned by a whole random angle.
TEST_F(FeedbackTest, MarksRemoveThemselvesWhenTheirImageIsSwitchedOff) {
    startField(MODE_PLAY, "T 1000 0 1");
    still(0, {0, 0});
    GameScore::mGS->setGameTouchEff({1, 2, 0});
    for (int i = 0; i < 5; ++i) GameScore::mGS->setGameObjectDead({-1, -2, 0});
    frames(3);
    GameObject* touch = world.find("TouchMark");
    ASSERT_TRUE(touch);
    EXPECT_EQ(touch->parent(), GameScore::mGS->gameObject());
    EXPECT_EQ(worldOf(&touch->rect()), (Vec2{1, 2}));
    GameObject* layer = level->arrLayout[0]->gameObject();
    EXPECT_EQ(layer->child(0)->name, "DeadMark") << "beneath the bugs";
    EXPECT_EQ(layer->child(layer->childCount() - 1)->name, "StillBug");
    for (size_t i = 0; i < 5; ++i) {
        const float r = layer->child(i)->rect().rotation();
        EXPECT_EQ(r, std::floor(r));
        EXPECT_GE(r, 0);
        EXPECT_LE(r, 359);
    }
    touch->getComponent<Image>()->setEnabled(false);
    layer->child(0)->getComponent<Image>()->setEnabled(false);
    frame();
    EXPECT_EQ(countNamed("TouchMark"), 0);
    EXPECT_EQ(countNamed("DeadMark"), 4);
}

// ---- Shake and gold counter ----

class ShakeTest : public GameTest {
protected:
    GameVibrate* shake = nullptr;
    void SetUp() override {
        GameTest::SetUp();
        shake = build(R"({"name":"Shake","components":{"GameVibrate":{}}})")->getComponent<GameVibrate>();
    }
    // The scale after each of n frames of 0.05 s.
    std::vector<Vec3> steps(int n) {
        std::vector<Vec3> scales;
        for (int i = 0; i < n; ++i) {
            frame(0.05f);
            scales.push_back(shake->rect().localScale);
        }
        return scales;
    }
};

TEST_F(ShakeTest, EightRandomScalingsFiveHundredthsApartThenRest) {
    shake->callVibrate();
    const std::vector<Vec3> scales = steps(12);
    for (int i = 0; i < 8; ++i) {
        EXPECT_GE(scales[i].x, 1) << "step " << i + 1;
        EXPECT_LE(scales[i].x, 1.08f);
        EXPECT_EQ(scales[i].y, scales[i].x);
        EXPECT_EQ(scales[i].z, 1);
        if (i) {
            EXPECT_NE(scales[i], scales[i - 1]);
        }
    }
    for (int i = 8; i < 12; ++i) EXPECT_EQ(scales[i], (Vec3{1, 1, 1})) << "at rest from the ninth step, 0.45 s";
    EXPECT_EQ(shake->inVibrate, 9);
    EXPECT_FALSE(shake->isInvoking("changeScale"));
}

// A call during a shake restarts the count and adds a second chain of steps;
// both end at the first step that finds the count above 8.
TEST_F(ShakeTest, ACallDuringAShakeRestartsItsCount) {
    shake->callVibrate();
    steps(4);
    ASSERT_EQ(shake->inVibrate, 4);
    shake->callVibrate();
    EXPECT_EQ(shake->inVibrate, 0);
    steps(1);
    EXPECT_EQ(shake->inVibrate, 2) << "two chains, one count";
    steps(3);
    EXPECT_EQ(shake->inVibrate, 8);
    steps(1);
    EXPECT_EQ(shake->rect().localScale, (Vec3{1, 1, 1}));
    EXPECT_FALSE(shake->isInvoking("changeScale"));
    steps(3);
    EXPECT_EQ(shake->rect().localScale, (Vec3{1, 1, 1}));
}

class CoinTextTest : public GameTest {
protected:
    GameCoinText* counter = nullptr;
    void startAt(int coins) {
        makeControllers();
        ControlData::mControlData->mAddCoins(coins - ControlData::mControlData->inCoins);
        counter = build(R"({"name":"Coins","components":{"Text":{},"GameCoinText":{}}})")->getComponent<GameCoinText>();
        frame();
    }
    std::string shown() const { return counter->getComponent<Text>()->text; }
};

// A twentieth of the gap at a time while it is 20 or more, then one at a
// time; the counter throbs while it runs and rests at scale 1 on arrival.
TEST_F(CoinTextTest, TheGoldCounterRunsToTheStoredGold) {
    for (auto [from, to] : {std::pair{0, 1000}, std::pair{1000, 0}, std::pair{30, 45}}) {
        startAt(from);
        ASSERT_EQ(shown(), std::to_string(from));
        ControlData::mControlData->mAddCoins(to - from);
        std::vector<int> deltas;
        int last = from;
        for (int i = 0; i < 200 && counter->mCoin != to; ++i) {
            frame();
            deltas.push_back(counter->mCoin - last);
            last = counter->mCoin;
            EXPECT_EQ(shown(), std::to_string(last));
            const Vec3 s = counter->rect().localScale;
            EXPECT_TRUE(s.x == s.y && s.y == s.z);
            if (last != to) {
                EXPECT_TRUE(s.x >= 1.05f && s.x <= 1.2f) << s.x;
            }
        }
        ASSERT_EQ(counter->mCoin, to);
        EXPECT_EQ(counter->rect().localScale, (Vec3{1, 1, 1})) << "at rest on arrival";
        const int sign = to > from ? 1 : -1;
        if (std::abs(to - from) >= 1000) {
            EXPECT_EQ(std::vector<int>(deltas.begin(), deltas.begin() + 3), (std::vector<int>{50 * sign, 47 * sign, 45 * sign}));
        }
        for (size_t i = 1; i < deltas.size(); ++i) EXPECT_LE(deltas[i] * sign, deltas[i - 1] * sign);
        EXPECT_EQ(deltas.back(), sign);
        const int ones = static_cast<int>(std::count(deltas.begin(), deltas.end(), sign));
        EXPECT_GE(ones, std::min(std::abs(to - from), 19));
        frame();
        frame();
        EXPECT_EQ(counter->rect().localScale, (Vec3{1, 1, 1}));
        world.destroy(counter->gameObject());
        world.flushDestroyed();
    }
}
}  // namespace
