/*
 * Checks the offer shown when hearts run out: its ten-second countdown, the ways it ends, and how
 * it gets on with the shop and notices. The fixture looks up the panels and raises the offer
 * before each test, which then calls button handlers or advances time with run() and reads the
 * result from the game status, panel visibility and image fill.
 */
#include <gtest/gtest.h>

#include "end_panels_fixture.h"
#include "platform/anim/skeleton_animation.h"

namespace {
class OutOfLivesTest : public EndPanelsTest {
protected:
    GameOutoflife* life = nullptr;
    GameShop* shopPanel = nullptr;
    ControlNotify* dialog = nullptr;
    Gameover* end = nullptr;
    void SetUp() override {
        EndPanelsTest::SetUp();
        dialog = notice();
        shopPanel = shop();
        end = gameEnd();
        life = offer();
        ControlGames::mCG->sendStatusBuyLife();  // as the header does at zero hearts
    }
    // The share of the ten seconds still left: 0.9 after one second.
    float fill() { return life->mImgData->fillAmount; }
};

TEST_F(OutOfLivesTest, HeartsOutShowTheOfferWithAFullCountdown) {
    EXPECT_EQ(gameStatus(), GAME_BUY_LIFE);
    EXPECT_TRUE(shown(life));
    EXPECT_EQ(readPath("GameOutoflife.mTimeUpdate"), 10.0);
    run(1.0f);
    EXPECT_NEAR(fill(), 0.9f, 1e-4f);
}

TEST_F(OutOfLivesTest, CountdownStandsStillUnderTheShopAndUnderANotice) {
    run(1.0f);
    shopPanel->showShop(true);
    run(2.0f);
    // Only the first second has counted; two more under the shop would have brought the fill to
    // 0.7.
    EXPECT_NEAR(fill(), 0.9f, 1e-4f);
    shopPanel->btnClose();
    dialog->setNotify("Notice", "hello");
    run(2.0f);
    EXPECT_NEAR(fill(), 0.9f, 1e-4f);
    dialog->btnClose();
    run(1.0f);
    EXPECT_NEAR(fill(), 0.8f, 1e-4f);
}

TEST_F(OutOfLivesTest, CountdownNeverRunsInASceneWithoutAShop) {
    world.destroy(shopPanel->gameObject());
    world.flushDestroyed();
    // Longer than the whole countdown, so a full fill afterwards shows that it never began.
    run(12.0f);
    EXPECT_TRUE(shown(life));
    EXPECT_FLOAT_EQ(fill(), 1.0f);
}

TEST_F(OutOfLivesTest, TimeOutEndsTheGameAsALossAndRemovesTheOffer) {
    run(9.9f);
    EXPECT_EQ(gameStatus(), GAME_BUY_LIFE);
    run(0.3f);
    EXPECT_EQ(gameStatus(), GAMES_END);
    EXPECT_TRUE(shown(end));
    EXPECT_FALSE(shown(end->mBtnNext));
    // Removal is complete only after this flush, and `life` must not be used from here on, so the
    // checks ask the static pointer and the world.
    world.flushDestroyed();
    EXPECT_EQ(GameOutoflife::mGameOutoflife, nullptr);
    EXPECT_EQ(world.find("Offer", true), nullptr);
}

TEST_F(OutOfLivesTest, ExactlyAHundredGoldRevivesAndLeavesNothing) {
    data().inCoins = 100;
    // Three seconds bring the fill to 0.7, so the full fill at the second offer proves a reset.
    run(3.0f);
    life->btnBuyLifeCoins();
    EXPECT_EQ(data().inCoins, 0);
    EXPECT_EQ(Store::main().getInt("sc", -1), 0);
    EXPECT_FALSE(shown(life));
    EXPECT_EQ(gameStatus(), GAMES_PLAY);
    // A later drop to zero hearts offers again with the whole time.
    ControlGames::mCG->sendStatusBuyLife();
    EXPECT_TRUE(shown(life));
    EXPECT_FLOAT_EQ(fill(), 1.0f);
    EXPECT_EQ(readPath("GameOutoflife.mTimeUpdate"), 10.0);
}

TEST_F(OutOfLivesTest, TooLittleGoldOpensTheGoldTabWithANoticeAndClosingTheShopResumesPlayUnderTheOffer) {
    data().inCoins = 99;
    life->btnBuyLifeCoins();
    EXPECT_EQ(data().inCoins, 99);
    EXPECT_TRUE(shown(shopPanel));
    EXPECT_TRUE(shown(shopPanel->mTabGold));
    EXPECT_FALSE(shown(shopPanel->mTabItems));
    EXPECT_EQ(gameStatus(), GAME_SHOP);
    EXPECT_TRUE(noticeShown());
    EXPECT_EQ(noticeText(), "You don't have enough gold");
    EXPECT_TRUE(shown(life));
    dialog->btnClose();
    shopPanel->btnClose();
    // Closing the shop sets play, not GAME_BUY_LIFE, yet the countdown goes on, as the fill below
    // shows.
    EXPECT_EQ(gameStatus(), GAMES_PLAY);
    EXPECT_TRUE(shown(life));
    run(1.0f);
    EXPECT_NEAR(fill(), 0.9f, 1e-4f);
}

TEST_F(OutOfLivesTest, AGameThatEndsUnderTheOfferTakesTheOfferWithIt) {
    data().inCoins = 500;
    shopPanel->showShop(true);
    shopPanel->btnClose();  // play goes on under the offer
    end->showGameEnd(true, 120);
    EXPECT_FALSE(shown(life));
    EXPECT_EQ(gameStatus(), GAMES_END);
    run(11.0f);  // its countdown does not run on hidden
    EXPECT_EQ(gameStatus(), GAMES_END);
}

TEST_F(OutOfLivesTest, GivingUpEndsTheGameAsALoss) {
    life->btnEndgames();
    EXPECT_FALSE(shown(life));
    EXPECT_EQ(gameStatus(), GAMES_END);
    // The status alone does not tell a loss, since showGameEnd(true, 120) also leads to GAMES_END;
    // the animation does.
    EXPECT_EQ(end->getComponent<SkeletonAnimation>()->currentAnimation(), "game_over");
}

TEST_F(OutOfLivesTest, AdRevivePathTellsThePlayerWhenNoAdIsReady) {
    life->btnBuyLife();
    EXPECT_EQ(noticeText(), "The advertisement is not ready. Please wait for a few minutes.");
    EXPECT_TRUE(shown(life));
    EXPECT_EQ(gameStatus(), GAME_BUY_LIFE);
}
}  // namespace
