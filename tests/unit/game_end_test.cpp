/*
 * Checks the panel shown when a game ends: the gold it pays, the level it unlocks and saves, the
 * buttons it offers and the scenes they lead to. Each test starts with a notice and a fresh panel,
 * then calls showGameEnd with the result and the score. The panel works on shared player data and
 * the store, so results are read there as well as from the panel's texts. A panel acts on its
 * first game end only, which is why tests that need several build a new one for each.
 */
#include <gtest/gtest.h>

#include "core/screen_requests.h"
#include "end_panels_fixture.h"
#include "platform/anim/skeleton_animation.h"
#include "screens/store_pages.h"

namespace {
class GameEndTest : public EndPanelsTest {
protected:
    Gameover* end = nullptr;
    void SetUp() override {
        EndPanelsTest::SetUp();
        notice();
        end = gameEnd();
    }
    std::string animation() { return end->getComponent<SkeletonAnimation>()->currentAnimation(); }
    GameObject* child(const char* name) { return world.find("End/" + std::string(name), true); }
};

TEST_F(GameEndTest, EndBonusByModeAndScoreIsPaidShownAndTheAdLabelStaysAtAHundred) {
    struct Case {
        int mode, score, bonus;
    };
    // The values fit a fifth of the score in level play and a fifteenth in endless, rounded down:
    // 404 / 5 gives 80 and 404 / 15 gives 26. A score of 0 still pays 1.
    for (const Case c : {Case{MODE_PLAY, 0, 1}, Case{MODE_PLAY, 37, 7}, Case{MODE_PLAY, 404, 80}, Case{MODE_ENDLESS, 50, 3},
                         Case{MODE_ENDLESS, 404, 26}, Case{MODE_MISSION, 14, 1}}) {
        ControlGames::mCG->mMode = c.mode;
        // Read again for each case, because the bonuses of the earlier cases stay in the player's
        // gold.
        const int gold = data().inCoins;
        Gameover* panel = gameEnd();
        panel->showGameEnd(false, c.score);
        EXPECT_EQ(data().inCoins, gold + c.bonus) << c.mode << " " << c.score;
        EXPECT_EQ(Store::main().getInt("sc", 0), gold + c.bonus);
        EXPECT_EQ(panel->mTextCoinBonus->text, std::to_string(c.bonus));
        EXPECT_EQ(panel->mTextAdsRewardCoins->text, "+100");
        EXPECT_EQ(panel->mTextScore->text, "Score: " + std::to_string(c.score));
        world.destroy(panel->gameObject());
        // Carries out the destruction now, so that the next case does not meet the old panel.
        world.flushDestroyed();
    }
}

TEST_F(GameEndTest, WinAtLevelTwelveUnlocksThirteenAndNextOpensIt) {
    data().inLvPlay = 12;
    data().inLvMax = 12;
    EXPECT_FALSE(shown(end));
    end->showGameEnd(true, 50);
    EXPECT_TRUE(shown(end));
    EXPECT_EQ(gameStatus(), GAMES_END);
    EXPECT_EQ(animation(), "level_clear");
    EXPECT_EQ(data().inLvPlay, 13);
    EXPECT_EQ(data().inLvMax, 13);
    EXPECT_EQ(Store::main().getInt("slv", 0), 13);
    EXPECT_FALSE(shown(end->mBtnReplay));
    EXPECT_TRUE(shown(end->mBtnNext));
    EXPECT_FALSE(shown(end->mTextAllCleared));
    // The body comes 3.2 s of game time later.
    run(3.1f);
    // Checked on both sides of the 3.2 s delay: hidden at 3.1 s, shown at 3.3 s.
    EXPECT_FALSE(shown(end->mBody));
    run(0.2f);
    EXPECT_TRUE(shown(end->mBody));
    end->btnNext();
    EXPECT_EQ(readPath("ControlScene.mTextScene"), "SceneGames");
    // The win has already moved the level on; the next button only opens the scene and must not
    // add a second step.
    EXPECT_EQ(data().inLvPlay, 13);
}

TEST_F(GameEndTest, WinBelowTheHighestUnlockedLevelOnlyMovesOn) {
    data().inLvPlay = 12;
    data().inLvMax = 20;
    end->showGameEnd(true, 50);
    EXPECT_EQ(data().inLvPlay, 13);
    // The highest unlocked level must not fall back to 13, and as it did not change, nothing is
    // saved for it.
    EXPECT_EQ(data().inLvMax, 20);
    EXPECT_FALSE(Store::main().hasKey("slv"));
}

TEST_F(GameEndTest, LossShowsReplayAndKeepsTheLevel) {
    data().inLvPlay = 4;
    end->showGameEnd(false, 10);
    EXPECT_EQ(animation(), "game_over");
    EXPECT_FALSE(shown(end->mBtnNext));
    EXPECT_TRUE(shown(end->mBtnReplay));
    EXPECT_EQ(data().inLvPlay, 4);
    end->btnReplay();
    EXPECT_EQ(readPath("ControlScene.mTextScene"), "SceneGames");
}

TEST_F(GameEndTest, HomeGoesToTheMenuAndMoreGamesOpensTheDevelopersPage) {
    end->showGameEnd(false, 10);
    // Empties the log, so that the line found below comes from the button.
    Log::drain();
    end->btnMoreGames();
    EXPECT_TRUE(logged("open " + storePageOfDeveloper()));
    end->btnHomes();
    EXPECT_EQ(readPath("ControlScene.mTextScene"), "SceneHome");
}

TEST_F(GameEndTest, OnlyTheFirstGameEndOfASceneCounts) {
    const int gold = data().inCoins;
    data().inLvPlay = 3;
    end->showGameEnd(true, 100);
    end->showGameEnd(false, 100);
    screens::showGameEnd(true, 100);  // the core's request reaches the same panel
    // One bonus of 100 / 5 = 20 and one step from level 3 to 4: the loss and the second win change
    // neither, and the winning animation stays.
    EXPECT_EQ(data().inCoins, gold + 20);
    EXPECT_EQ(data().inLvPlay, 4);
    EXPECT_EQ(animation(), "level_clear");
}

TEST_F(GameEndTest, EndlessOffersEveryScoreAsTheBestOtherModesLeaveItAlone) {
    data().inScoreBest = 300;
    end->showGameEnd(false, 250);  // level play
    EXPECT_EQ(data().inScoreBest, 300);
    ControlGames::mCG->mMode = MODE_ENDLESS;
    // The first panel has already used its one game end, so the endless result needs a new one.
    Gameover* again = gameEnd();
    again->showGameEnd(false, 500);
    EXPECT_EQ(data().inScoreBest, 500);
    EXPECT_EQ(Store::main().getInt("ssb", 0), 500);
}

TEST_F(GameEndTest, WinOnTheLastLevelOfAModeHidesNextAndSaysAllAreCleared) {
    struct Case {
        int mode, level;
        const char* key;
    };
    // These are the last levels of the three modes, each saved under its own key. The saved level
    // still goes one past the end, for example to 81 after level 80, and that is why the next
    // button has to be hidden.
    for (const Case c : {Case{MODE_PLAY, 80, "slv"}, Case{MODE_MISSION, 50, "smlv"}, Case{MODE_TILE, 92, "slvt"}}) {
        ControlGames::mCG->mMode = c.mode;
        data().inLvPlay = c.level;
        Gameover* panel = gameEnd();
        panel->showGameEnd(true, 300);
        EXPECT_FALSE(shown(panel->mBtnNext)) << c.mode;
        EXPECT_FALSE(shown(panel->mBtnReplay));
        EXPECT_TRUE(shown(panel->mTextAllCleared));
        EXPECT_EQ(data().inLvPlay, c.level + 1);
        EXPECT_EQ(Store::main().getInt(c.key, 0), c.level + 1);
        world.destroy(panel->gameObject());
        world.flushDestroyed();
    }
}

TEST_F(GameEndTest, AdRewardPaysAHundredOnceAndTellsTheNewGold) {
    data().inCoins = 30;
    end->showGameEnd(false, 0);  // +1
    end->mmmShowAdsCompleted();
    EXPECT_FALSE(shown(end->mBtnAds));
    // The sum is 30 + 1 for the end bonus + 100 for the advertisement. Hiding the button keeps the
    // reward from being asked for again.
    EXPECT_EQ(data().inCoins, 131);
    EXPECT_EQ(ControlNotify::mControlNotify->mTextTitle->text, "Notice");
    EXPECT_EQ(noticeText(), "You get 100 gold.Your current gold amount is 131.");
}

TEST_F(GameEndTest, AdThatIsNotReadyOnlyTellsThePlayer) {
    end->showGameEnd(false, 0);
    const int gold = data().inCoins;
    end->mmmShowRewardAds();  // no ad manager in this world
    EXPECT_TRUE(noticeShown());
    EXPECT_EQ(noticeText(), "The advertisement is not ready. Please wait for a few minutes.");
    EXPECT_EQ(data().inCoins, gold);
    // The button stays, so the player can try again later; no gold is paid for an advertisement
    // that was not shown.
    EXPECT_TRUE(shown(end->mBtnAds));
}
}  // namespace
