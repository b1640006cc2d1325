/*
 * Checks the ad manager's start-up, its choice between the two networks, the pacing of
 * interstitials, the rewarded cool-down and daily quota, and the status texts. Its lasting state
 * is in the store: "adsconfig" holds the id record, "sds" the day of the month and "sdsc" the
 * rewarded ads left that day. A test must write these before makeManager() and run a frame before
 * it reads the result. The date comes from the fixture's today, so a new day is just an
 * assignment.
 */
#include <gtest/gtest.h>

#include "ads_fixture.h"

// --- start-up ---

TEST_F(AdsTest, StartUpWaitsForEachAdapterThenSetsUpBothNetworks) {
    makeManager();
    frames(3);
    EXPECT_EQ(manager->mIDUpdate, 0);
    // The pacing timer stands still until the networks are told to load.
    EXPECT_FLOAT_EQ(manager->mTimeAdsFullUpdate, 10);
    // The adapters are built one at a time to show that each start-up step waits for its own:
    // mIDUpdate goes to 1 with AdMob and to 2 with AppLovin.
    admob = build(R"({"name":"TavAdmob","components":{"TavAdmob":{}}})")->getComponent<TavAdmob>();
    frame();
    EXPECT_EQ(manager->mIDUpdate, 1);
    applovin = build(R"({"name":"TavAppLovin","components":{"TavAppLovin":{}}})")->getComponent<TavAppLovin>();
    frame();
    EXPECT_EQ(manager->mIDUpdate, 2);
    // AppLovin is the slower one: about a second to read its key, another to set up and 0.5 s to
    // load, so 2.5 s in all.
    runSeconds(3);
    EXPECT_TRUE(admob->isCanAdsFullShow());
    // Step 1 also sets up the AppLovin interstitial and rewarded ads, so the fallbacks can be ready.
    EXPECT_TRUE(applovin->mmmIsIntertitials());
    EXPECT_TRUE(applovin->mmmIsRewardAdsReady());
}

TEST_F(AdsTest, InstallsFromElsewhereShowAdmobTestUnitsWhereAppLovinHasAnId) {
    struct Case {
        const char* installer;
        const char* ids;
        const char* banner;
        const char* full;
        const char* rewards;
    };
    // In the third case the AppLovin banner id is too short and the interstitial id is missing, so
    // those AdMob ids stay as they were. The rewarded one is replaced although the scene gave
    // AdMob no id for it.
    const Case cases[] = {
        {"com.android.vending", kIds, "admob-banner-1", "admob-full-1", "admob-rewards-1"},
        {"desktop", kIds, "ca-app-pub-3940256099942544/6300978111", "ca-app-pub-3940256099942544/1033173712",
         "ca-app-pub-3940256099942544/5224354917"},
        // The test is on the AppLovin id (7 characters is too short), the replacement on the AdMob id.
        {"desktop", R"({"mAdmobIDBanner":"admob-banner-1","mApplovinBanner":"max-ban","mApplovinRewards":"max-rewards-1"})",
         "admob-banner-1", "", "ca-app-pub-3940256099942544/5224354917"},
    };
    for (const Case& c : cases) {
        settings().mInstaller = c.installer;
        makeManager(c.ids);
        frame();
        EXPECT_EQ(manager->mAdsID.mAdmobIDBanner, c.banner) << c.installer;
        EXPECT_EQ(manager->mAdsID.mAdmobIDFull, c.full) << c.installer;
        EXPECT_EQ(manager->mAdsID.mAdmobIDRewards, c.rewards) << c.installer;
        // The old manager must be gone before the next case builds its own.
        world.destroy(manager->gameObject());
        frame();
    }
}

TEST_F(AdsTest, StoredRecordReplacesTheScenesAndUndoesTheTestUnits) {
    settings().mInstaller = "desktop";
    AdsID stored;
    stored.mAdmobIDFull = "stored-full-1";
    stored.mPercentAdmob = 30;
    // Stored before the manager starts. The installer alone would bring in the test units, but the
    // stored record then replaces all fields, so ids it lacks end up empty rather than keeping the
    // scene's.
    Store::main().setString("adsconfig", stored.toJsonText());
    makeManager();
    frame();
    EXPECT_EQ(manager->mAdsID.toJsonText(), stored.toJsonText());
}

TEST_F(AdsTest, SaveWritesTheRecordUnderAdsconfig) {
    makeManager();
    frame();
    // Changed after start-up, so a match proves that mmmSave writes the current record and not one
    // read earlier.
    manager->mAdsID.mPercentAdmob = 12;
    manager->mmmSave();
    EXPECT_EQ(Store::main().getString("adsconfig", ""), manager->mAdsID.toJsonText());
}

// --- interstitials ---

TEST_F(AdsTest, TwoInterstitialsThirtySecondsApartShowOnlyTheFirst) {
    startAds();
    int continued = 0;
    ASSERT_TRUE(manager->isAdsFullReady());
    manager->mmmAdsFullShow([&] { ++continued; });
    EXPECT_TRUE(sdk().isFullScreenUp());
    EXPECT_EQ(continued, 0);
    ASSERT_TRUE(runUntilAdClosed());
    EXPECT_EQ(continued, 1);  // after the ad closed
    // Still inside the pacing interval. The caller must not be left waiting for an ad that won't
    // come, so its continuation runs straight away.
    runSeconds(30);
    EXPECT_FALSE(manager->isAdsFullReady());
    manager->mmmAdsFullShow([&] { ++continued; });
    EXPECT_EQ(continued, 2);  // at once, without an ad
    EXPECT_FALSE(sdk().isFullScreenUp());
}

TEST_F(AdsTest, InterstitialsGoToAppLovinOnceAdmobsHasBeenShown) {
    startAds();
    manager->mmmAdsFullShow(nullptr);
    ASSERT_TRUE(runUntilAdClosed());
    EXPECT_FALSE(admob->isCanAdsFullShow());  // AdMob loads again only when asked to show
    // Long enough for the pacing to be over, so only which network holds an ad decides who serves
    // the request.
    runSeconds(120);
    ASSERT_TRUE(applovin->mmmIsIntertitials());
    int continued = 0;
    manager->mmmAdsFullShow([&] { ++continued; });
    EXPECT_TRUE(sdk().isFullScreenUp());
    // Showing uses up the held ad, which tells that AppLovin served this one.
    EXPECT_FALSE(applovin->mmmIsIntertitials());
    ASSERT_TRUE(runUntilAdClosed());
    EXPECT_EQ(continued, 1);
    runSeconds(1);
    EXPECT_TRUE(applovin->mmmIsIntertitials());  // reloaded after the hide
}

// --- rewarded ads ---

TEST_F(AdsTest, RewardedCoolDownAnswersNotReadyWithoutAskingANetwork) {
    startAds(kIds, R"("mAdTimeCanShow":30)");
    AdOutcome first;
    // The second flag makes the request obey the cool-down; the first, left false, keeps it out of
    // the daily quota.
    manager->mmmAdsRewardShow(false, true, first.onSuccess(), first.onError(), first.onNotReady());
    ASSERT_TRUE(runUntilAdClosed());
    EXPECT_EQ(first.success, 1);
    // The 30 s start with this ad, and only a little game time has passed since; 25 leaves room
    // for that. Less than a minute remains, hence the "00:" below.
    EXPECT_GT(manager->mAdTimeCanShowUpdate, 25);
    EXPECT_EQ(manager->mmmTimeAgainViewAd().substr(0, 3), "00:");

    runSeconds(10);
    AdOutcome during;
    // If the count of loads stays the same, the refusal came from the manager and AppLovin was not
    // asked to load.
    const int loads = max().loadsAsked();
    manager->mmmAdsRewardShow(false, true, during.onSuccess(), during.onError(), during.onNotReady());
    EXPECT_EQ(during.notReady, 1);  // inside the call
    EXPECT_FALSE(sdk().isFullScreenUp());
    EXPECT_EQ(max().loadsAsked(), loads);
    EXPECT_FALSE(manager->isAdsRewardReady(false, true));
    // Without the cool-down flag the same request is served, here by AppLovin.
    EXPECT_TRUE(manager->isAdsRewardReady(false, false));

    // 10 + 21 = 31 s, just past the 30 s cool-down.
    runSeconds(21);
    AdOutcome after;
    manager->mmmAdsRewardShow(false, true, after.onSuccess(), after.onError(), after.onNotReady());
    EXPECT_TRUE(sdk().isFullScreenUp());
    ASSERT_TRUE(runUntilAdClosed());
    EXPECT_EQ(after.success, 1);
    EXPECT_EQ(after.notReady, 0);
}

TEST_F(AdsTest, CountedRewardedAdsUseUpTheQuota) {
    startAds(kIds, R"("mDayAd_Reward_Max_InDay":2)");
    for (int i = 0; i < 2; ++i) {
        AdOutcome shown;
        // Here the flags are the other way round: the ad counts against the quota and the
        // cool-down is ignored.
        manager->mmmAdsRewardShow(true, false, shown.onSuccess(), shown.onError(), shown.onNotReady());
        ASSERT_TRUE(runUntilAdClosed());
        ASSERT_EQ(shown.success, 1) << i;
        runSeconds(31);  // past AppLovin's own cool-down
    }
    // The text shows ads used out of the maximum, while the store keeps the number left, so "2/2"
    // goes with a stored 0.
    EXPECT_EQ(manager->mmmAdCountAgain(), "2/2");
    EXPECT_EQ(Store::main().getInt("sdsc", -1), 0);
    AdOutcome spent;
    manager->mmmAdsRewardShow(true, false, spent.onSuccess(), spent.onError(), spent.onNotReady());
    EXPECT_EQ(spent.notReady, 1);
    // The next day (by day of the month) brings the quota back.
    today = 6;
    // No frame has run since the date changed, so the readiness query itself must notice the new
    // day and refill the quota.
    EXPECT_TRUE(manager->isAdsRewardReady(true, false));
    EXPECT_EQ(manager->mmmAdCountAgain(), "0/2");
}

// Day and count are stored as a pair. A different day refills the count to the maximum of 5, and
// an equal day number keeps whatever was stored, even 0.
TEST_F(AdsTest, DailyCountAtStartByTheDayOfTheMonth) {
    struct Case {
        const char* what;
        int storedDay, storedCount;  // storedDay 0: nothing stored
        int today;
        int count, day;              // after start
    };
    const Case cases[] = {
        {"first start ever", 0, 0, 5, 5, 5},
        {"same day keeps the count", 5, 1, 5, 1, 5},
        {"another day brings the quota back", 4, 0, 5, 5, 5},
        {"the 5th of the next month is the same day", 5, 0, 5, 0, 5},
    };
    for (const Case& c : cases) {
        // Clears what the previous case's manager saved, or "first start ever" would not hold.
        Store::main().deleteAll();
        if (c.storedDay) {
            Store::main().setInt("sds", c.storedDay);
            Store::main().setInt("sdsc", c.storedCount);
        }
        today = c.today;
        makeManager();
        frame();
        EXPECT_EQ(manager->mDayAd_Reward_Count_InDay, c.count) << c.what;
        EXPECT_EQ(manager->mDayAd_Rewards, c.day) << c.what;
        EXPECT_EQ(Store::main().getInt("sds", -1), c.day) << c.what;
        EXPECT_EQ(Store::main().getInt("sdsc", -1), c.count) << c.what;
        world.destroy(manager->gameObject());
        frame();
    }
}

// The first start finds day 4 against today's 5 and refills the count. It has to store the day and
// the count together: with only the day saved, the second start would take the old 0 for today's
// count.
TEST_F(AdsTest, ASecondStartOnTheNewDayKeepsTheFullCount) {
    Store::main().setInt("sds", 4);
    Store::main().setInt("sdsc", 0);
    makeManager();
    frame();
    world.destroy(manager->gameObject());
    frame();
    makeManager();
    frame();
    EXPECT_EQ(manager->mDayAd_Reward_Count_InDay, 5);
}

TEST_F(AdsTest, NewDayCheckComparesOnlyTheDayOfTheMonth) {
    makeManager();
    frame();
    manager->mDayAd_Reward_Count_InDay = 0;
    manager->mmmDayNewCheck();  // the 5th of the next month: the same day
    EXPECT_EQ(manager->mDayAd_Reward_Count_InDay, 0);
    today = 6;
    manager->mmmDayNewCheck();
    // Day 6 against 5 refills the count, and both keys are written in the same call.
    EXPECT_EQ(manager->mDayAd_Reward_Count_InDay, 5);
    EXPECT_EQ(Store::main().getInt("sds", -1), 6);
    EXPECT_EQ(Store::main().getInt("sdsc", -1), 5);
}

// --- status texts ---

TEST_F(AdsTest, StatusTexts) {
    makeManager();
    frame();
    // Fractions are cut, not rounded: 59.99 gives "00:59". Hours are dropped: 3725 s is 1 h 2 min
    // 5 s and gives "02:05". Zero or less gives an empty text, while 0.4 still gives "00:00".
    const std::pair<float, const char*> times[] = {
        {65.3f, "01:05"}, {0.4f, "00:00"}, {59.99f, "00:59"}, {3725, "02:05"}, {0, ""}, {-3, ""},
    };
    for (auto [left, text] : times) {
        manager->mAdTimeCanShowUpdate = left;
        EXPECT_EQ(manager->mmmTimeAgainViewAd(), text) << left;
    }
    // The field holds the ads left: 5 - 3 = 2 used.
    manager->mDayAd_Reward_Count_InDay = 3;
    EXPECT_EQ(manager->mmmAdCountAgain(), "2/5");
}

TEST_F(AdsTest, WithoutAdaptersNothingIsReady) {
    makeManager();
    frames(2);
    // Ends the pacing by hand, so the missing adapters are the only reason left for not being
    // ready.
    manager->mTimeAdsFullUpdate = 0;
    AdOutcome outcome;
    int continued = 0;
    EXPECT_FALSE(manager->isAdsFullReady());
    EXPECT_FALSE(manager->isAdsRewardReady(false, true));
    manager->mmmAdsFullShow([&] { ++continued; });
    manager->mmmAdsRewardShow(false, true, outcome.onSuccess(), outcome.onError(), outcome.onNotReady());
    // Both answers come inside the calls, as no frame runs in between.
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(outcome.notReady, 1);
}
