#pragma once
// The ad manager and both network adapters on the stand-in ad SDK, driven
// through the engine's own frames. The stand-in is quick and predictable
// here: loads take 0.5 s, callbacks 0.05 s, an interstitial counts down 1 s
// and a rewarded ad 2 s, and the house ad closes itself once it may.
#include <string>

#include "ads/tav_admob.h"
#include "ads/tav_ads_manager.h"
#include "ads/tav_applovin.h"
#include "game_fixture.h"
#include "platform/ads/ad_sdk.h"
#include "platform/ads/house_ad.h"
#include "platform/ads/max_sdk.h"
#include "platform/time/time.h"

// What a caller's three actions saw.
struct AdOutcome {
    int success = 0, error = 0, notReady = 0;
    TavAdsManager::Action onSuccess() { return [this] { ++success; }; }
    TavAdsManager::Action onError() { return [this] { ++error; }; }
    TavAdsManager::Action onNotReady() { return [this] { ++notReady; }; }
};

class AdsTest : public GameTest {
protected:
    static constexpr const char* kIds =
        R"({"mAdmobIDBanner":"admob-banner-1","mAdmobIDFull":"admob-full-1","mAdmobIDRewards":"admob-rewards-1",
            "mApplovinBanner":"max-banner-1","mApplovinFull":"max-full-1","mApplovinRewards":"max-rewards-1",
            "mApplovinSDKKey":"max-sdk-key-1"})";

    TavAdsManager* manager = nullptr;
    TavAdmob* admob = nullptr;
    TavAppLovin* applovin = nullptr;
    int today = 5;  // the manager's day of the month

    void SetUp() override {
        GameTest::SetUp();
        useQuickStandIn();
    }
    // The current world's stand-in SDK on the settings above.
    static void useQuickStandIn() {
        AdSdkSettings& s = settings();
        s.mInstaller = "com.android.vending";
        s.mAdSeconds = 1;
        s.mRewardSeconds = 2;
        s.isAutoClose = true;
    }
    static AdSdk& sdk() { return AdSdk::main(); }
    static AdSdkSettings& settings() { return sdk().settings(); }
    static MaxSdk& max() { return sdk().max(); }

    // The manager (with these ids and these extra fields) and then the adapters.
    void makeManager(const std::string& ids = kIds, const std::string& fields = "") {
        const std::string json = R"({"name":"TavAdsManager","components":{"TavAdsManager":{"mAdsID":)" + ids +
                                 (fields.empty() ? "" : "," + fields) + "}}}";
        manager = build(json.c_str())->getComponent<TavAdsManager>();
        manager->mToday = [this] { return today; };
    }
    void makeAdapters() {
        admob = build(R"({"name":"TavAdmob","components":{"TavAdmob":{}}})")->getComponent<TavAdmob>();
        applovin = build(R"({"name":"TavAppLovin","components":{"TavAppLovin":{}}})")->getComponent<TavAppLovin>();
    }
    // Everything, run until both networks have their first ads and the start-up pacing is over.
    void startAds(const std::string& ids = kIds, const std::string& fields = "") {
        makeManager(ids, fields);
        makeAdapters();
        runSeconds(10.5f);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void runSeconds(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) frame();
    }
    // Frames until the house ad has gone (at most a minute); false when it stayed.
    bool runUntilAdClosed() {
        for (int i = 0; i < 3600 && sdk().isFullScreenUp(); ++i) frame();
        frames(10);  // the callbacks, then the adapters' mailbox
        return !sdk().isFullScreenUp();
    }
    void closeAd() {
        if (HouseAd* ad = sdk().houseAd()) ad->btnClose();
    }
};
