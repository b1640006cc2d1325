#pragma once
#include <atomic>
#include <functional>
#include <memory>

#include "platform/ads/ad_guard.h"
#include "platform/ads/mobile_ads.h"
#include "platform/object/component.h"

// The AdMob network: one interstitial, one rewarded ad and a banner for the
// ad manager's ids. The network's callbacks come on its own thread: they
// only set the atomic mailbox and flags, and post anything more to the main
// thread; the caller's actions run from update. Long-lived.
class TavAdmob : public Component {
    COMPONENT(TavAdmob)
public:
    using Action = std::function<void()>;

    static TavAdmob* mIns;

    float mTimeAdsRewards = 20;        // cool-down started by each rewarded show
    float mTimeAdsRewardsUpdate = 3;   // seconds left in it; no rewarded show while above 0
    std::shared_ptr<InterstitialAd> interstitial;
    std::shared_ptr<RewardedAd> varRewardAds;
    std::atomic<int> mInProcess{0};    // mailbox: 0 empty, 1 success, 2 error
    Action mAc_Success, mAc_Error;
    std::shared_ptr<BannerView> bannerView;
    int bannerPosition = static_cast<int>(AdPosition::Top);
    std::atomic<bool> isBannerLoadError{false};

    // Loads the interstitial, the banner and the rewarded ad whose ids are usable.
    void mmmInit();
    void requestFullAds();
    void requestRewardAds();
    void mmmBannerLoads();
    // Shows the held interstitial (`mAc` runs after it closes), or starts a load.
    void showFullAds(Action mAc);
    void showRewardAdsVideo(Action AcSuccess, Action AcError, Action mAcAdsNotReady);
    bool isCanAdsFullShow() const;
    bool isCanAdsRewardShow() const;
    void showBanner();
    void hideBanner();
    void mmmBannerDestroy();
    void mmmBannerClear();
    void mmmInterDestroy();
    void mmmDestroyRewards();

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onApplicationFocus(bool hasFocus) override;
    void onDestroy() override;

private:
    AdGuard mGuard;
    void holdInterstitial(std::shared_ptr<InterstitialAd> ad);
    void holdRewarded(std::shared_ptr<RewardedAd> ad);
    // The load callback of a full-screen ad (`kind` "Interstitial" or
    // "Rewarded"): logs a failure, or hands the ad to `hold` on the main thread.
    template <class Ad>
    AdLoadDone<Ad> onLoaded(const char* kind, void (TavAdmob::*hold)(std::shared_ptr<Ad>));
};
