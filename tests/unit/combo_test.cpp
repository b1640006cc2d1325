#include <gtest/gtest.h>

#include "field/game_vibrate.h"
#include "field_fixture.h"
#include "platform/ui/text.h"

namespace {
class ComboTest : public FieldTest {
protected:
    std::string banner() const { return animationOf(combo); }
    const GameScoreText* popUp(int i) const {
        return world.find("Pop" + std::to_string(i), true)->getComponent<GameScoreText>();
    }
    // The screen shakes: a step of the shake is due or has run.
    bool shaking() const { return GameVibrate::mGV->isInvoking("changeScale") || GameVibrate::mGV->inVibrate > 0; }
};

struct MultiKill {
    int hits;
    const char* banner;  // "" for none
    int bonus;
    bool shake;
};

void PrintTo(const MultiKill& m, std::ostream* os) { *os << m.hits << " hits"; }

class MultiKillTest : public ComboTest, public ::testing::WithParamInterface<MultiKill> {};

// The hits counted since the last grading make the banner, the bonus (a
// pop-up at (0, -100) in endless) and, from three on, a shake.
TEST_P(MultiKillTest, HitsGradeIntoABannerABonusAndAShake) {
    const MultiKill& m = GetParam();
    startField(MODE_ENDLESS);
    combo->inCombo = m.hits;
    frame();
    EXPECT_EQ(banner(), m.banner);
    EXPECT_EQ(header->inScore, m.bonus);
    EXPECT_EQ(shaking(), m.shake);
    EXPECT_EQ(combo->inCombo, m.hits >= 2 ? 0 : m.hits) << "a single hit is carried over";
    EXPECT_EQ(combo->mTimeAni > 0, m.hits >= 2);
    const GameScoreText* pop = popUp(0);
    EXPECT_EQ(pop->gameObject()->activeSelf(), m.bonus > 0);
    if (m.bonus) {
        EXPECT_EQ(pop->mText->text, "+" + std::to_string(m.bonus));
        EXPECT_EQ(pop->rect().anchoredPosition, (Vec2{0, -100}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MultiKillTest,
    ::testing::Values(MultiKill{0, "", 0, false}, MultiKill{1, "", 0, false}, MultiKill{2, "double", 5, false},
                      MultiKill{3, "triple", 10, true}, MultiKill{4, "multi", 30, true}, MultiKill{5, "ultra", 50, true},
                      MultiKill{6, "rampage", 100, true}, MultiKill{9, "rampage", 100, true}));

// One tap on three bugs is a "triple"; with a single hit carried over from
// an earlier frame the same tap is a "multi". Two single hits two seconds
// apart make a "double".
TEST_F(ComboTest, ASingleHitIsCarriedOverIntoTheNextGrading) {
    startField(MODE_PLAY, "T 1000 0 1");
    for (int i = 0; i < 3; ++i) still(0, {-200, 0});
    still(0, {200, 0});
    still(0, {200, -300});
    frame();
    tapAt({2, 0});
    frame();
    frame();
    EXPECT_EQ(banner(), "");
    EXPECT_EQ(combo->inCombo, 1);
    runSeconds(2);
    tapAt({2, -3});
    frame();
    frame();
    EXPECT_EQ(banner(), "double");
    EXPECT_EQ(header->inScore, 10 + 10 + 5);
    runSeconds(1);
    tapAt({-2, 0});
    frame();
    frame();
    EXPECT_EQ(banner(), "triple");
    EXPECT_EQ(header->inScore, 25 + 30 + 10);
}

TEST_F(ComboTest, OneTapOnThreeBugsAfterACarriedHitIsAMulti) {
    startField(MODE_PLAY, "T 1000 0 1");
    for (int i = 0; i < 3; ++i) still(0, {-200, 0});
    still(0, {200, 0});
    frame();
    tapAt({2, 0});
    frames(3);
    tapAt({-2, 0});
    frames(2);
    EXPECT_EQ(banner(), "multi");
    EXPECT_EQ(header->inScore, 40 + 30);
}

// Within 0.5 s of a banner a second multi-kill shows nothing, earns nothing,
// and its hits are gone.
TEST_F(ComboTest, AMultiKillWithinHalfASecondOfTheLastIsDiscarded) {
    startField(MODE_ENDLESS);
    combo->inCombo = 2;
    frame();
    ASSERT_EQ(banner(), "double");
    runSeconds(0.4f);
    combo->inCombo = 3;
    frame();
    EXPECT_EQ(banner(), "double");
    EXPECT_EQ(header->inScore, 5);
    EXPECT_EQ(combo->inCombo, 0);
    runSeconds(0.1f);
    combo->inCombo = 3;
    frame();
    EXPECT_EQ(banner(), "triple");
    EXPECT_EQ(header->inScore, 15);
}

// Tile mode: each kill is graded by its distance from the hit line; ten
// perfects in a row show the streak effect, a cool or a bad hides it.
TEST_F(ComboTest, TileGradesByDistanceAndShowTheStreakFromTheTenthPerfect) {
    GameObject* streak = build(R"({"name":"Streak","tag":"UIParTile"})");
    startField(MODE_TILE, "");
    EXPECT_EQ(combo->rect().anchoredPosition, (Vec2{0, 300}));
    EXPECT_FALSE(streak->activeSelf()) << "found and hidden at the start";
    GameTileLine* line = GameTileLine::mGTL;
    line->mDis10 = 0.5f;
    line->mDis5 = 1;
    ASSERT_EQ(line->rect().worldPosition().y, -5);
    struct Kill {
        float y;
        int points;
        const char* grade;
        int streak;
        bool shown;
    } kills[] = {
        {-5.25f, 10, "perfect", 1, false}, {-4.5f, 5, "cool", 0, false},   // exactly mDis10 away: cool
        {-6, 0, "bad", 0, false},          {-4, 0, "bad", 0, false},
    };
    for (const Kill& k : kills) {
        EXPECT_EQ(line->runGetCoins({0, k.y, 0}), k.points) << "y " << k.y;
        EXPECT_EQ(banner(), k.grade);
        EXPECT_EQ(combo->mTilePerfectCount, k.streak);
    }
    for (int i = 1; i <= 9; ++i) line->runGetCoins({0, -5, 0});
    EXPECT_FALSE(streak->activeSelf()) << "nine perfects";
    line->runGetCoins({0, -5, 0});
    EXPECT_TRUE(streak->activeSelf()) << "the tenth";
    line->runGetCoins({0, -5.1f, 0});
    EXPECT_TRUE(streak->activeSelf());
    line->runGetCoins({0, -5.6f, 0});
    EXPECT_FALSE(streak->activeSelf());
    EXPECT_EQ(combo->mTilePerfectCount, 0);
    EXPECT_EQ(header->inScore, 0) << "grades give no bonus";
    EXPECT_EQ(combo->mTimeAni, 0);
    EXPECT_FALSE(shaking());
    combo->inCombo = 7;
    frames(3);
    EXPECT_EQ(combo->inCombo, 7) << "tile hits are never graded as multi-kills";
}

// Without the streak effect in the scene the capture looks for it every
// 0.5 s, saying so each time, until it appears; grades meanwhile add no
// second search.
TEST_F(ComboTest, TheStreakEffectIsLookedForEveryHalfSecondUntilFound) {
    startField(MODE_TILE, "");
    EXPECT_TRUE(logged("Call Status Reloads  UIParTile"));
    for (int i = 0; i < 5; ++i) combo->setCombo(2);
    combo->setCombo(1);  // looks once more, at once
    EXPECT_TRUE(logged("Call Status Reloads  UIParTile"));
    auto searches = [this](float seconds) {
        int n = 0;
        for (float t = 0; t < seconds; t += 1.0f / 60) {
            frame();
            for (const std::string& l : Log::drain()) n += l == "Call Status Reloads  UIParTile";
        }
        return n;
    };
    EXPECT_EQ(searches(1.01f), 2);
    GameObject* streak = build(R"({"name":"Streak","tag":"UIParTile"})");
    EXPECT_EQ(searches(0.6f), 1);
    EXPECT_EQ(combo->mTilePerfectSet, streak);
    EXPECT_FALSE(streak->activeSelf());
    EXPECT_EQ(searches(2), 0);
}
// The scene's streak effect hides itself as it is created; the capture
// finds it all the same, at once, and shows it from the tenth perfect.
TEST_F(ComboTest, TheSelfHidingStreakEffectIsFoundAtTheStart) {
    GameObject* streak = build(R"({"name":"Streak","tag":"UIParTile","components":{"UIParTilePerfect":{}}})");
    EXPECT_FALSE(streak->activeSelf()) << "hidden as it is created";
    startField(MODE_TILE, "");
    EXPECT_EQ(combo->mTilePerfectSet, streak);
    Log::drain();
    for (int i = 0; i < 9; ++i) combo->setCombo(2);
    EXPECT_FALSE(streak->activeSelf());
    combo->setCombo(2);
    EXPECT_TRUE(streak->activeSelf());
    combo->setCombo(1);
    EXPECT_FALSE(streak->activeSelf());
    frames(60);
    EXPECT_FALSE(logged("Call Status Reloads  UIParTile")) << "no search after it was found";
}
}  // namespace
