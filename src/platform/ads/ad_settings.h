#pragma once
#include <string>

// How the stand-in ad networks behave, so that tests and the console can
// drive every path an ad can take. Read on the main thread when a load, show
// or callback is scheduled.
struct AdSdkSettings {
    float mFillRate = 1.0f;         // chance that a load gets an ad
    int mLoadFailures = 0;          // the next N interstitial and rewarded loads fail; -1: every one
    int mBannerFailures = 0;        // the same for banners
    int mDisplayFailures = 0;       // the next N shows fail to open; -1: every one
    float mLoadSeconds = 0.5f;      // how long a load or the SDK start takes
    float mCallbackDelay = 0.05f;   // from an event to its callback
    float mAdSeconds = 5.0f;        // interstitial countdown until it may be closed
    float mRewardSeconds = 15.0f;   // rewarded ad length; the reward needs all of it
    bool isNeverCallBack = false;   // callbacks are dropped
    bool isCallBackTwice = false;   // every callback comes twice
    bool isAutoClose = false;       // the house ad closes itself once it may (headless runs always)
    std::string mInstaller = "desktop";  // the installer package the app reports
};
