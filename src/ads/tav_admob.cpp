/*
 * Loads, holds and shows AdMob's full-screen ads and banner, and turns the outcome of a show into
 * the caller's success or error action. A request lets go of the held ad and starts a load;
 * onLoaded passes the result to a hold method on the main thread, which stores the ad and attaches
 * its callbacks. A show parks the caller's actions in mAc_Success and mAc_Error, a callback writes
 * the outcome to mInProcess, and update hands all three to runAdMailbox. A banner that fails to
 * load makes way for AppLovin's.
 */
#include "ads/tav_admob.h"

#include "ads/ad_mailbox.h"
#include "ads/tav_ads_manager.h"
#include "ads/tav_applovin.h"
#include "platform/log.h"
#include "platform/object/describe.h"
#include "platform/object/long_lived.h"
#include "platform/time/time.h"

REGISTER_COMPONENT(TavAdmob);

void TavAdmob::describe(Describer<TavAdmob>& d) {
    d.instance("mIns", &TavAdmob::mIns);
    DESCRIBE_FIELDS(d, mTimeAdsRewards, mTimeAdsRewardsUpdate, mInProcess, bannerPosition, isBannerLoadError);
    DESCRIBE_OPS(d, mmmInit, requestFullAds, requestRewardAds, mmmBannerLoads, isCanAdsFullShow, isCanAdsRewardShow,
                 showBanner, hideBanner, mmmBannerDestroy, mmmBannerClear, mmmInterDestroy, mmmDestroyRewards);
}

TavAdmob* TavAdmob::mIns = nullptr;

void TavAdmob::awake() { registerLongLived(mIns, this); }

void TavAdmob::start() {
    if (mIns == this) AdSdk::main().admob().initialize(nullptr);
}

void TavAdmob::mmmInit() {
    if (TavAdsManager::isCurrentIdUsable(&AdsID::mAdmobIDFull)) requestFullAds();
    if (TavAdsManager::isCurrentIdUsable(&AdsID::mAdmobIDBanner)) mmmBannerLoads();
    if (TavAdsManager::isCurrentIdUsable(&AdsID::mAdmobIDRewards)) requestRewardAds();
}

// --- loading ---

template <class Ad>
AdLoadDone<Ad> TavAdmob::onLoaded(const char* kind, void (TavAdmob::*hold)(std::shared_ptr<Ad>)) {
    const std::string name = kind;
    using Loaded = std::shared_ptr<Ad>;
    return mGuard.on<Loaded, const AdError*>([this, name, hold](Loaded ad, const AdError* error) {
        if (error) {
            Log::line(name + " ad failed to load an ad with error : " + error->message);
        } else if (!ad) {
            Log::line("Unexpected error: " + name + " load event fired with null ad and null error.");
        } else {
            // interstitial and varRewardAds are plain pointers read on the main thread without a
            // lock, so they have to be assigned there too. Capturing ad by value keeps it alive
            // until then.
            mGuard.post([this, hold, ad] { (this->*hold)(ad); });
        }
    });
}

// --- interstitial ---

void TavAdmob::requestFullAds() {
    // Tested before the old ad is destroyed: with an unusable id the interstitial already held
    // stays available. requestRewardAds works in the other order and drops its ad first.
    if (!TavAdsManager::isCurrentIdUsable(&AdsID::mAdmobIDFull)) return;
    mmmInterDestroy();
    InterstitialAd::load(TavAdsManager::currentId(&AdsID::mAdmobIDFull),
                         onLoaded("Interstitial", &TavAdmob::holdInterstitial));
}

void TavAdmob::holdInterstitial(std::shared_ptr<InterstitialAd> ad) {
    interstitial = ad;
    ad->onAdFullScreenContentClosed = mGuard.on<>([this] {
        Log::line("Interstitial ad full screen content closed.");
        // An interstitial has no reward, so closing it is the success: update finds the 1 and the
        // action stored by showFullAds runs.
        mInProcess = 1;
    });
    ad->onAdFullScreenContentFailed = mGuard.on<const AdError&>([](const AdError& error) {
        Log::line("Interstitial ad failed to open full screen content with error : " + error.message);
    });
    ad->onAdPaid = mGuard.on<long>([](long micros) { Log::line("Interstitial ad paid " + std::to_string(micros) + " micros."); });
    ad->onAdImpressionRecorded = mGuard.on<>([] { Log::line("Interstitial ad recorded an impression."); });
    ad->onAdClicked = mGuard.on<>([] { Log::line("Interstitial ad was clicked."); });
    ad->onAdFullScreenContentOpened = mGuard.on<>([] { Log::line("Interstitial ad full screen content opened."); });
}

void TavAdmob::showFullAds(Action mAc) {
    if (isCanAdsFullShow()) {
        mAc_Success = std::move(mAc);
        interstitial->show();
        return;
    }
    // This path starts a load and leaves mAc uncalled, so a caller that depends on it asks for
    // readiness first, as TavAdsManager::mmmAdsFullShow does.
    requestFullAds();
}

bool TavAdmob::isCanAdsFullShow() const { return interstitial && interstitial->canShowAd(); }

void TavAdmob::mmmInterDestroy() {
    if (interstitial) interstitial->destroy();
    interstitial = nullptr;
}

// --- rewarded ---

void TavAdmob::requestRewardAds() {
    mmmDestroyRewards();
    if (!TavAdsManager::isCurrentIdUsable(&AdsID::mAdmobIDRewards)) return;
    RewardedAd::load(TavAdsManager::currentId(&AdsID::mAdmobIDRewards),
                     onLoaded("Rewarded", &TavAdmob::holdRewarded));
}

void TavAdmob::holdRewarded(std::shared_ptr<RewardedAd> ad) {
    varRewardAds = ad;
    ad->onAdPaid = mGuard.on<long>([this](long micros) {
        Log::line("Rewarded ad paid " + std::to_string(micros) + " micros.");
        mInProcess = 1;
    });
    ad->onAdFullScreenContentFailed = mGuard.on<const AdError&>([this](const AdError& error) {
        Log::line("Rewarded ad failed to open full screen content with error : " + error.message);
        mInProcess = 2;
    });
    ad->onAdImpressionRecorded = mGuard.on<>([] { Log::line("Rewarded ad recorded an impression."); });
    ad->onAdClicked = mGuard.on<>([] { Log::line("Rewarded ad was clicked."); });
    ad->onAdFullScreenContentOpened = mGuard.on<>([] { Log::line("Rewarded ad full screen content opened."); });
    ad->onAdFullScreenContentClosed = mGuard.on<>([] { Log::line("Rewarded ad full screen content closed."); });
}

void TavAdmob::showRewardAdsVideo(Action AcSuccess, Action AcError, Action mAcAdsNotReady) {
    if (mTimeAdsRewardsUpdate > 0) {
        if (mAcAdsNotReady) mAcAdsNotReady();
        return;
    }
    if (varRewardAds && varRewardAds->canShowAd()) {
        mAc_Success = std::move(AcSuccess);
        mAc_Error = std::move(AcError);
        // Armed at the show, not at the reward: with the default 20, a show that then fails to
        // open still blocks the next one for 20 seconds.
        mTimeAdsRewardsUpdate = mTimeAdsRewards;
        // Revenue and the reward may both arrive: the first runs the success, the second finds it cleared.
        varRewardAds->show(mGuard.on<>([this] { mInProcess = 1; }));
        return;
    }
    // The new load serves a later request: this caller hears not-ready now, and its success and
    // error actions are dropped.
    requestRewardAds();
    if (mAcAdsNotReady) mAcAdsNotReady();
}

bool TavAdmob::isCanAdsRewardShow() const {
    return !(mTimeAdsRewardsUpdate > 0) && varRewardAds && varRewardAds->canShowAd();
}

void TavAdmob::mmmDestroyRewards() {
    if (varRewardAds) varRewardAds->destroy();
    varRewardAds = nullptr;
}

// --- banner ---

void TavAdmob::mmmBannerLoads() {
    if (!TavAdsManager::isCurrentIdUsable(&AdsID::mAdmobIDBanner)) return;
    // This also clears isBannerLoadError, so a failure of the previous banner is not taken for one
    // of the new banner.
    mmmBannerDestroy();
    const AdSize size = AdSize::currentOrientationAnchoredAdaptive(AdSize::kFullWidth);
    bannerView = std::make_shared<BannerView>(TavAdsManager::currentId(&AdsID::mAdmobIDBanner), size, static_cast<AdPosition>(bannerPosition));
    bannerView->onBannerAdLoaded = mGuard.on<>([] { Log::line("Banner view loaded an ad with response."); });
    bannerView->onBannerAdLoadFailed = mGuard.on<const AdError&>([this](const AdError& error) {
        Log::line("Banner view failed to load an ad with error : " + error.message);
        isBannerLoadError = true;
        // The failed view is just flagged here; mmmBannerClear destroys it at the next focus
        // change. TavAppLovin::mIns is tested when the posted work runs, as the adapter may be
        // gone by then.
        mGuard.post([] {
            if (TavAppLovin::mIns) TavAppLovin::mIns->InitBannerAds();
        });
    });
    bannerView->loadAd();
}

void TavAdmob::showBanner() {
    if (bannerView) bannerView->show();
}

void TavAdmob::hideBanner() {
    if (bannerView) bannerView->hide();
}

void TavAdmob::mmmBannerDestroy() {
    if (bannerView) bannerView->destroy();
    isBannerLoadError = false;
    bannerView = nullptr;
}

void TavAdmob::mmmBannerClear() {
    if (isBannerLoadError) mmmBannerDestroy();
}

// --- frame, focus, end ---

void TavAdmob::update() {
    // Unscaled time keeps the cool-down running while the game is slowed or paused. The value runs
    // on below 0, which the tests treat the same as 0.
    mTimeAdsRewardsUpdate -= Time::unscaledDeltaTime();
    runAdMailbox(mInProcess, mAc_Success, mAc_Error);
}

void TavAdmob::onApplicationFocus(bool hasFocus) {
    mmmBannerClear();
    // After a failed load the line above has already reset bannerView, so AdMob does not reload
    // over the AppLovin banner that took its place. A view that loaded is fetched anew on each
    // return to the app, unless an AppLovin banner has loaded.
    if (hasFocus && bannerView && TavAppLovin::mIns && !TavAppLovin::mIns->isBannerShow) mmmBannerLoads();
}

void TavAdmob::onDestroy() {
    // Closed before the ads are destroyed, and for a duplicate too. The duplicate then returns
    // early, because loads are started through mIns and it holds no ads.
    mGuard.close();
    if (mIns != this) return;
    mmmInterDestroy();
    mmmBannerDestroy();
    mmmDestroyRewards();
}
