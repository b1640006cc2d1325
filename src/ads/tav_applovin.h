#pragma once
#include <atomic>
#include <functional>
#include <string>

#include "platform/ads/ad_guard.h"
#include "platform/object/component.h"

class Routine;

// The AppLovin MAX network: started with the SDK key of the ad manager's
// record, keeps an interstitial and a rewarded ad loaded by unit id
// (reloading after every show, retrying failed loads with a growing delay),
// and puts up a banner when AdMob's fails. The network's callbacks come on
// its own thread: they only set the atomic mailbox and flags, and post
// anything more to the main thread. Long-lived.
class TavAppLovin : public Component {
    COMPONENT(TavAppLovin)
public:
    using Action = std::function<void()>;

    static TavAppLovin* mIns;

    float mTimeAdsRewards = 30;       // cool-down started by each rewarded show
    float mTimeAdsRewardsUpdate = 3;  // seconds left in it
    std::atomic<int> mInProcess{0};   // mailbox: 0 empty, 1 success, 2 error
    Action mAc_Success, mAc_Error;
    std::atomic<bool> isSDKInit{false};  // the SDK reported it is up; cleared once the ads are set up
    int mBannerPos = 7;               // bottom-centre
    std::atomic<bool> isBannerLoadError{false};
    std::atomic<bool> isBannerShow{false};  // a banner has loaded
    int retryAttempt = 0;             // failed loads in a row, both kinds together

    // Sets up the interstitial and rewarded ads once the SDK is up.
    void mmmInit();
    bool mmmIsIntertitials() const;
    void mmmIntertitialShow(Action mAction);
    bool mmmIsRewardAdsReady() const;
    void mmmShowRewardAds(Action mAcS, Action mAcE, Action mAcAdsNotReady);
    void InitBannerAds();
    void mmmBannerShow();
    void mmmBannerHide();
    void mmmBannerDestroy();
    void LoadInterstitial();
    void LoadRewardedAd();
    // The delay before the next load after a failure: 2^min(6, retryAttempt) seconds.
    static float retryDelay(int attempt);

protected:
    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    AdGuard mGuard;
    Routine mmmInitAwake();
    Routine mmmInitWait();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void retryLoad(const char* load);
};
