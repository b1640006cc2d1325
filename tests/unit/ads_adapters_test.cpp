#include <gtest/gtest.h>

#include "ads_fixture.h"

// --- AdMob ---

TEST_F(AdsTest, AdmobRewardedSuccessRunsOncePerShowEvenWhenEveryCallbackComesTwice) {
    for (bool twice : {false, true}) {
        settings().isCallBackTwice = twice;
        startAds();
        ASSERT_TRUE(admob->isCanAdsRewardShow());
        AdOutcome outcome;
        admob->showRewardAdsVideo(outcome.onSuccess(), outcome.onError(), outcome.onNotReady());
        ASSERT_TRUE(runUntilAdClosed());
        // Revenue and the reward both post a success; the second finds the action cleared.
        EXPECT_EQ(outcome.success, 1) << twice;
        EXPECT_EQ(outcome.error + outcome.notReady, 0) << twice;
        world.destroy(manager->gameObject());
        world.destroy(admob->gameObject());
        world.destroy(applovin->gameObject());
        frame();
    }
}

TEST_F(AdsTest, AdmobRewardedClosedEarlyRunsNeitherAction) {
    startAds();
    AdOutcome outcome;
    admob->showRewardAdsVideo(outcome.onSuccess(), outcome.onError(), outcome.onNotReady());
    settings().isAutoClose = false;
    frames(30);
    closeAd();
    ASSERT_TRUE(runUntilAdClosed());
    EXPECT_EQ(outcome.success + outcome.error + outcome.notReady, 0);
}

TEST_F(AdsTest, AdmobRewardedThatFailsToOpenRunsTheErrorNextFrame) {
    startAds();
    settings().mDisplayFailures = 1;
    AdOutcome outcome;
    admob->showRewardAdsVideo(outcome.onSuccess(), outcome.onError(), outcome.onNotReady());
    EXPECT_FALSE(sdk().isFullScreenUp());
    frames(5);
    EXPECT_EQ(outcome.error, 1);
    EXPECT_EQ(outcome.success, 0);
}

TEST_F(AdsTest, AdmobRewardedDuringItsCoolDownIsNotReadyAndLoadsNothing) {
    startAds();
    AdOutcome first;
    admob->showRewardAdsVideo(first.onSuccess(), first.onError(), first.onNotReady());
    ASSERT_TRUE(runUntilAdClosed());
    runSeconds(10);
    const std::shared_ptr<RewardedAd> held = admob->varRewardAds;
    AdOutcome second;
    admob->showRewardAdsVideo(second.onSuccess(), second.onError(), second.onNotReady());
    EXPECT_EQ(second.notReady, 1);
    EXPECT_EQ(admob->varRewardAds, held);  // no new load was started
    // The manager does not ask AdMob then: AppLovin serves it.
    AdOutcome viaManager;
    manager->mmmAdsRewardShow(false, true, viaManager.onSuccess(), viaManager.onError(), viaManager.onNotReady());
    EXPECT_TRUE(sdk().isFullScreenUp());
    EXPECT_GT(applovin->mTimeAdsRewardsUpdate, 29);
}

TEST_F(AdsTest, AdmobRewardedIdOfSevenCharactersIsNeverLoadedAndAppLovinServes) {
    startAds(R"({"mAdmobIDRewards":"abcdefg","mApplovinRewards":"max-rewards-1","mApplovinSDKKey":"max-sdk-key-1"})");
    EXPECT_EQ(admob->varRewardAds, nullptr);
    AdOutcome outcome;
    manager->mmmAdsRewardShow(false, true, outcome.onSuccess(), outcome.onError(), outcome.onNotReady());
    EXPECT_GT(applovin->mTimeAdsRewardsUpdate, 29);
    ASSERT_TRUE(runUntilAdClosed());
    EXPECT_EQ(outcome.success, 1);
    // AdMob's own show starts no load for it either.
    admob->mTimeAdsRewardsUpdate = 0;
    AdOutcome direct;
    admob->showRewardAdsVideo(direct.onSuccess(), direct.onError(), direct.onNotReady());
    runSeconds(2);
    EXPECT_EQ(direct.notReady, 1);
    EXPECT_EQ(admob->varRewardAds, nullptr);
}

TEST_F(AdsTest, AdmobInterstitialShowWithNothingHeldStartsALoadWithoutTheContinuation) {
    startAds();
    admob->mmmInterDestroy();
    int continued = 0;
    admob->showFullAds([&] { ++continued; });
    EXPECT_FALSE(sdk().isFullScreenUp());
    runSeconds(1);
    EXPECT_EQ(continued, 0);
    EXPECT_TRUE(admob->isCanAdsFullShow());
}

TEST_F(AdsTest, AdmobLoadFailuresAreLoggedAndTheKindStaysEmpty) {
    settings().mLoadFailures = -1;
    startAds();
    EXPECT_EQ(admob->interstitial, nullptr);
    EXPECT_EQ(admob->varRewardAds, nullptr);
    // Each kind logs its failure under its own name; the log drains when read, so it is read once.
    std::string log;
    for (const std::string& line : Log::drain()) log += line + "\n";
    for (const char* kind : {"Interstitial", "Rewarded"})
        EXPECT_NE(log.find(std::string(kind) + " ad failed to load an ad with error : "), std::string::npos) << kind;
}

TEST_F(AdsTest, AdmobBannerFailureHandsTheBannerToAppLovin) {
    settings().mBannerFailures = 1;
    startAds();
    EXPECT_TRUE(admob->isBannerLoadError);
    const MaxSdk::Banner* banner = max().findBanner("max-banner-1");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->position, MaxBannerPosition::BottomCenter);
    EXPECT_EQ(banner->extras.at("adaptive_banner"), "false");
    EXPECT_FLOAT_EQ(banner->background.r, 0.5f);
    EXPECT_FLOAT_EQ(banner->background.a, 1);
    EXPECT_TRUE(banner->autoRefresh);
    EXPECT_TRUE(applovin->isBannerShow);
    // The failed AdMob banner goes at the next focus change and is not rebuilt.
    world.broadcastFocus(true);
    EXPECT_EQ(admob->bannerView, nullptr);
    EXPECT_FALSE(admob->isBannerLoadError);
}

TEST_F(AdsTest, AdmobBannerIsBuiltAgainWhenFocusComesBackUnlessAppLovinsIsUp) {
    startAds();
    const std::shared_ptr<BannerView> first = admob->bannerView;
    ASSERT_NE(first, nullptr);
    world.broadcastFocus(false);
    EXPECT_EQ(admob->bannerView, first);  // a working banner stays over a lost focus
    world.broadcastFocus(true);
    EXPECT_NE(admob->bannerView, first);
    const std::shared_ptr<BannerView> second = admob->bannerView;
    applovin->isBannerShow = true;
    world.broadcastFocus(true);
    EXPECT_EQ(admob->bannerView, second);
}

TEST_F(AdsTest, AdmobBannerFailureWithoutAppLovinOnlySetsTheFlag) {
    settings().mBannerFailures = 1;
    makeManager();
    admob = build(R"({"name":"TavAdmob","components":{"TavAdmob":{}}})")->getComponent<TavAdmob>();
    runSeconds(2);
    EXPECT_TRUE(admob->isBannerLoadError);
    EXPECT_NE(admob->bannerView, nullptr);
}

// --- AppLovin ---

TEST_F(AdsTest, AppLovinRetryDelaysDoubleUpToSixtyFourSeconds) {
    const std::pair<int, float> delays[] = {{1, 2}, {2, 4}, {3, 8}, {4, 16}, {5, 32}, {6, 64}, {7, 64}, {10, 64}};
    for (auto [attempt, seconds] : delays) EXPECT_FLOAT_EQ(TavAppLovin::retryDelay(attempt), seconds) << attempt;
}

// Only the rewarded kind, so every load the network is asked for is a rewarded one.
constexpr const char* kMaxRewardsOnly = R"({"mApplovinRewards":"max-rewards-1","mApplovinSDKKey":"max-sdk-key-1"})";

TEST_F(AdsTest, AppLovinFailedLoadsRetryAfterTwoFourAndEightSecondsThenResetOnSuccess) {
    settings().mLoadFailures = 3;
    makeManager(kMaxRewardsOnly);
    makeAdapters();
    // Frames until the next load is asked for; the seconds it took.
    auto untilNextLoad = [&] {
        const int before = max().loadsAsked();
        float t = 0;
        for (; max().loadsAsked() == before && t < 100; t += 1.0f / 60) frame();
        return t;
    };
    untilNextLoad();  // the first load, once the network is up
    // Each failure is reported after the 0.5 s load, then the retry waits.
    for (float wait : {2.0f, 4.0f, 8.0f}) EXPECT_NEAR(untilNextLoad(), 0.5f + wait, 0.1f) << wait;
    runSeconds(1);
    EXPECT_EQ(applovin->retryAttempt, 0);
    EXPECT_TRUE(applovin->mmmIsRewardAdsReady());
    // After a success the next failure waits 2 seconds again.
    AdOutcome outcome;
    manager->mmmAdsRewardShow(false, false, outcome.onSuccess(), outcome.onError(), outcome.onNotReady());
    settings().mLoadFailures = 1;
    ASSERT_TRUE(runUntilAdClosed());
    EXPECT_EQ(outcome.success, 1);
    // The reload after the hide fails.
    for (int i = 0; i < 120 && applovin->retryAttempt == 0; ++i) frame();
    EXPECT_EQ(applovin->retryAttempt, 1);
    EXPECT_NEAR(untilNextLoad(), 2, 0.1f);
}

TEST_F(AdsTest, AppLovinRetryCounterIsSharedByBothKinds) {
    settings().mLoadFailures = 2;  // the interstitial's first load, then the rewarded one
    makeManager(R"({"mApplovinFull":"max-full-1","mApplovinRewards":"max-rewards-1","mApplovinSDKKey":"max-sdk-key-1"})");
    makeAdapters();
    // The key is read a second in (once the manager has started), the set-up a second later; both loads fail.
    runSeconds(3.5f);
    EXPECT_EQ(applovin->retryAttempt, 2);
    EXPECT_TRUE(applovin->isInvoking("LoadInterstitial"));
    EXPECT_TRUE(applovin->isInvoking("LoadRewardedAd"));
    // The rewarded retry waits 4 seconds: not ready 3.5 s on, ready after its reload.
    runSeconds(3.2f);
    EXPECT_FALSE(applovin->mmmIsRewardAdsReady());
    runSeconds(1.5f);
    EXPECT_TRUE(applovin->mmmIsRewardAdsReady());
}

TEST_F(AdsTest, AppLovinKeepsRetryingEveryLoadAtSixtyFourSeconds) {
    settings().mLoadFailures = -1;
    makeManager(kMaxRewardsOnly);
    makeAdapters();
    runSeconds(2 + 4 + 8 + 16 + 32 + 64 + 64 + 10);
    EXPECT_EQ(applovin->retryAttempt, 8);
    EXPECT_FALSE(applovin->mmmIsRewardAdsReady());
}

TEST_F(AdsTest, AppLovinRewardedTwentySecondsAfterTheLastIsNotReady) {
    startAds(kMaxRewardsOnly);
    AdOutcome first;
    applovin->mmmShowRewardAds(first.onSuccess(), first.onError(), first.onNotReady());
    ASSERT_TRUE(runUntilAdClosed());
    EXPECT_EQ(first.success, 1);
    runSeconds(20 - 2.5f);
    AdOutcome second;
    applovin->mmmShowRewardAds(second.onSuccess(), second.onError(), second.onNotReady());
    EXPECT_EQ(second.notReady, 1);
    EXPECT_FALSE(sdk().isFullScreenUp());
}

TEST_F(AdsTest, AppLovinRewardedDisplayFailureRunsTheErrorAndReloads) {
    startAds(kMaxRewardsOnly);
    settings().mDisplayFailures = 1;
    AdOutcome outcome;
    applovin->mmmShowRewardAds(outcome.onSuccess(), outcome.onError(), outcome.onNotReady());
    frames(5);
    EXPECT_EQ(outcome.error, 1);
    runSeconds(1);
    EXPECT_TRUE(max().isRewardedAdReady("max-rewards-1"));
}

TEST_F(AdsTest, AppLovinInterstitialDisplayFailureDoesNotRunTheContinuation) {
    startAds(R"({"mApplovinFull":"max-full-1","mApplovinSDKKey":"max-sdk-key-1"})");
    settings().mDisplayFailures = 1;
    int continued = 0;
    applovin->mmmIntertitialShow([&] { ++continued; });
    runSeconds(1);
    EXPECT_EQ(continued, 0);
    EXPECT_TRUE(applovin->mmmIsIntertitials());  // reloaded
}

TEST_F(AdsTest, AppLovinReadsTheSdkKeyOnceTheManagerExists) {
    applovin = build(R"({"name":"TavAppLovin","components":{"TavAppLovin":{}}})")->getComponent<TavAppLovin>();
    runSeconds(3);
    EXPECT_EQ(max().sdkKey(), "");
    makeManager(kMaxRewardsOnly);
    runSeconds(1.1f);
    EXPECT_EQ(max().sdkKey(), "max-sdk-key-1");
    EXPECT_TRUE(max().isInitialized());
    // A key that comes later counts from the next start.
    manager->mAdsID.mApplovinSDKKey = "max-sdk-key-2";
    runSeconds(3);
    EXPECT_EQ(max().sdkKey(), "max-sdk-key-1");
}

// The key AppLovin starts with is the record's after the manager's start has
// read the stored one, which replaces the scene's whole.
struct StartKeyCase {
    const char* sceneKey;
    const char* storedKey;   // null: nothing stored
    const char* startsWith;  // empty: MAX never starts
};

void PrintTo(const StartKeyCase& c, std::ostream* os) {
    *os << "scene '" << c.sceneKey << "', stored " << (c.storedKey ? c.storedKey : "nothing");
}

class AppLovinStartKeyTest : public AdsTest, public testing::WithParamInterface<StartKeyCase> {};

TEST_P(AppLovinStartKeyTest, StartsMaxWithTheKeyOfTheLoadedRecord) {
    const StartKeyCase c = GetParam();
    if (c.storedKey) {
        AdsID stored;
        stored.mApplovinRewards = "max-rewards-1";
        stored.mApplovinSDKKey = c.storedKey;
        Store::main().setString(ADS_CONFIG_SAVE, stored.toJsonText());
    }
    startAds(std::string(R"({"mApplovinRewards":"max-rewards-1","mApplovinSDKKey":")") + c.sceneKey + R"("})");
    const bool starts = *c.startsWith != 0;
    EXPECT_EQ(max().sdkKey(), starts ? c.startsWith : "");
    EXPECT_EQ(max().isInitialized(), starts);
    EXPECT_EQ(applovin->mmmIsRewardAdsReady(), starts);
}

INSTANTIATE_TEST_SUITE_P(Keys, AppLovinStartKeyTest,
                         testing::Values(StartKeyCase{"", "stored-sdk-key-1", "stored-sdk-key-1"},
                                         StartKeyCase{"max-sdk-key-1", "stored-sdk-key-1", "stored-sdk-key-1"},
                                         StartKeyCase{"max-sdk-key-1", "", ""},
                                         StartKeyCase{"max-sdk-key-1", nullptr, "max-sdk-key-1"}));

TEST_F(AdsTest, AppLovinWithoutAUsableKeyNeverStarts) {
    startAds(R"({"mApplovinFull":"max-full-1","mApplovinRewards":"max-rewards-1","mApplovinSDKKey":"short"})");
    EXPECT_FALSE(max().isInitialized());
    EXPECT_EQ(max().loadsAsked(), 0);
    EXPECT_FALSE(applovin->mmmIsRewardAdsReady());
}
