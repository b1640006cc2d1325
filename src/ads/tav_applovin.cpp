/*
 * Runs the AppLovin MAX side in two stages joined by isSDKInit. mmmInitAwake waits for the ad
 * manager's key and starts the SDK; mmmInitWait, started through mmmInit, waits for the flag,
 * subscribes the event handlers and makes the first loads. From then on the handlers drive further
 * loads and write show outcomes to mInProcess, which update passes to runAdMailbox with the stored
 * actions. The banner goes its own way through InitBannerAds, which TavAdmob calls when its own
 * banner fails.
 */
#include "ads/tav_applovin.h"

#include <algorithm>
#include <cmath>

#include "ads/ad_mailbox.h"
#include "ads/tav_ads_manager.h"
#include "platform/ads/max_sdk.h"
#include "platform/log.h"
#include "platform/object/describe.h"
#include "platform/object/long_lived.h"
#include "platform/object/routine.h"
#include "platform/time/time.h"

REGISTER_COMPONENT(TavAppLovin);

void TavAppLovin::describe(Describer<TavAppLovin>& d) {
    d.instance("mIns", &TavAppLovin::mIns);
    DESCRIBE_FIELDS(d, mTimeAdsRewards, mTimeAdsRewardsUpdate, mInProcess, isSDKInit, mBannerPos, isBannerLoadError,
                    isBannerShow, retryAttempt);
    DESCRIBE_OPS(d, mmmInit, mmmIsIntertitials, mmmIsRewardAdsReady, InitBannerAds, mmmBannerShow, mmmBannerHide,
                 mmmBannerDestroy, LoadInterstitial, LoadRewardedAd);
}

TavAppLovin* TavAppLovin::mIns = nullptr;

namespace {
MaxSdk& max() { return AdSdk::main().max(); }
}  // namespace

void TavAppLovin::awake() {
    if (registerLongLived(mIns, this)) startRoutine(mmmInitAwake());
}

Routine TavAppLovin::mmmInitAwake() {
    // The manager exists from its awake, but has the stored key only after its start.
    while (!TavAdsManager::mIns || !TavAdsManager::mIns->mSdkKeyAtStart) co_await WaitForSeconds{1};
    // The key is read once, as start left it: one that the remote configuration
    // brings (even before this reads it) counts from the next start.
    const std::string key = *TavAdsManager::mIns->mSdkKeyAtStart;
    // Without a usable key at start the SDK stays down for this run, even if a key comes later.
    // mmmInit may then pass its test of the current key, but mmmInitWait keeps waiting and sets up
    // nothing.
    if (!isUsableAdId(key)) co_return;
    max().setSdkKey(key);
    max().initializeSdk();
    max().onSdkInitializedEvent.add(mGuard.on<>([this] { isSDKInit = true; }));
}

void TavAppLovin::mmmInit() {
    if (TavAdsManager::isCurrentIdUsable(&AdsID::mApplovinSDKKey)) startRoutine(mmmInitWait());
}

Routine TavAppLovin::mmmInitWait() {
    while (!isSDKInit) co_await WaitForSeconds{1};
    InitializeInterstitialAds();
    InitializeRewardedAds();
    // Clearing the flag makes a further mmmInit wait, instead of subscribing the handlers a second
    // time and counting each failure twice.
    isSDKInit = false;
}

// --- loads and their retries ---

float TavAppLovin::retryDelay(int attempt) { return std::pow(2.0f, static_cast<float>(std::min(6, attempt))); }

void TavAppLovin::retryLoad(const char* load) {
    // Counted before the delay is worked out: failures in a row wait 2, 4, 8, 16, 32 and then 64
    // seconds. Both kinds share the count, so a rewarded failure right after a first interstitial
    // failure waits 4.
    ++retryAttempt;
    // The load goes by name, so renaming a load method means changing the string in its handler as
    // well.
    invoke(load, retryDelay(retryAttempt));
}

void TavAppLovin::LoadInterstitial() {
    if (TavAdsManager::isCurrentIdUsable(&AdsID::mApplovinFull)) max().loadInterstitial(TavAdsManager::currentId(&AdsID::mApplovinFull));
}

void TavAppLovin::LoadRewardedAd() {
    if (TavAdsManager::isCurrentIdUsable(&AdsID::mApplovinRewards)) max().loadRewardedAd(TavAdsManager::currentId(&AdsID::mApplovinRewards));
}

void TavAppLovin::InitializeInterstitialAds() {
    // With no usable id at this point nothing is subscribed or loaded. InitializeRewardedAds
    // subscribes either way and leaves the test to LoadRewardedAd.
    if (!TavAdsManager::isCurrentIdUsable(&AdsID::mApplovinFull)) return;
    MaxFullScreenEvents& events = max().interstitial;
    events.onAdLoadedEvent.add(mGuard.on<std::string, MaxAdInfo>([this](std::string, MaxAdInfo) {
        // retryAttempt is a plain int that belongs to the main thread, so the reset is posted
        // rather than done in the callback.
        mGuard.post([this] { retryAttempt = 0; });
    }));
    events.onAdLoadFailedEvent.add(mGuard.on<std::string, MaxErrorInfo>([this](std::string, MaxErrorInfo) {
        mGuard.post([this] { retryLoad("LoadInterstitial"); });
    }));
    events.onAdHiddenEvent.add(mGuard.on<std::string, MaxAdInfo>([this](std::string, MaxAdInfo) {
        mGuard.post([this] { LoadInterstitial(); });
        // The mailbox is atomic and can be written right here, while the load above is posted.
        // Closing counts as an interstitial's success.
        mInProcess = 1;
    }));
    events.onAdDisplayFailedEvent.add(mGuard.on<std::string, MaxErrorInfo, MaxAdInfo>([this](std::string, MaxErrorInfo, MaxAdInfo) {
        mGuard.post([this] { LoadInterstitial(); });
    }));
    LoadInterstitial();
}

void TavAppLovin::InitializeRewardedAds() {
    MaxFullScreenEvents& events = max().rewarded;
    events.onAdLoadedEvent.add(mGuard.on<std::string, MaxAdInfo>([this](std::string, MaxAdInfo) {
        mGuard.post([this] { retryAttempt = 0; });
    }));
    events.onAdLoadFailedEvent.add(mGuard.on<std::string, MaxErrorInfo>([this](std::string, MaxErrorInfo) {
        mGuard.post([this] { retryLoad("LoadRewardedAd"); });
    }));
    events.onAdDisplayFailedEvent.add(mGuard.on<std::string, MaxErrorInfo, MaxAdInfo>([this](std::string, MaxErrorInfo, MaxAdInfo) {
        mInProcess = 2;
        mGuard.post([this] { LoadRewardedAd(); });
    }));
    events.onAdClickedEvent.add(mGuard.on<std::string, MaxAdInfo>([](std::string unitId, MaxAdInfo) {
        Log::line("Rewarded ad clicked: " + unitId);
    }));
    events.onAdHiddenEvent.add(mGuard.on<std::string, MaxAdInfo>([this](std::string, MaxAdInfo) {
        // Closing just fetches the next ad; the success comes from the reward event below,
        // whichever of the two arrives first.
        mGuard.post([this] { LoadRewardedAd(); });
    }));
    events.onAdReceivedRewardEvent.add(mGuard.on<std::string, MaxReward, MaxAdInfo>([this](std::string, MaxReward, MaxAdInfo) {
        mInProcess = 1;
    }));
    LoadRewardedAd();
}

// --- shows ---

bool TavAppLovin::mmmIsIntertitials() const {
    // The SDK keeps the ads by unit id, so readiness is asked of it each time and no ad object is
    // held here.
    return TavAdsManager::isCurrentIdUsable(&AdsID::mApplovinFull) && max().isInterstitialReady(TavAdsManager::currentId(&AdsID::mApplovinFull));
}

void TavAppLovin::mmmIntertitialShow(Action mAction) {
    if (mmmIsIntertitials()) {
        mAc_Success = std::move(mAction);
        max().showInterstitial(TavAdsManager::currentId(&AdsID::mApplovinFull));
        return;
    }
    if (mAction) mAction();
}

bool TavAppLovin::mmmIsRewardAdsReady() const {
    return !(mTimeAdsRewardsUpdate > 0) && TavAdsManager::isCurrentIdUsable(&AdsID::mApplovinRewards) &&
           max().isRewardedAdReady(TavAdsManager::currentId(&AdsID::mApplovinRewards));
}

void TavAppLovin::mmmShowRewardAds(Action mAcS, Action mAcE, Action mAcAdsNotReady) {
    if (mmmIsRewardAdsReady()) {
        mAc_Success = std::move(mAcS);
        mAc_Error = std::move(mAcE);
        // Starts at the show, whatever its outcome. Each adapter has its own clock, so during
        // these 30 seconds TavAdsManager can still use an AdMob ad.
        mTimeAdsRewardsUpdate = mTimeAdsRewards;
        max().showRewardedAd(TavAdsManager::currentId(&AdsID::mApplovinRewards));
        return;
    }
    if (mAcAdsNotReady) mAcAdsNotReady();
}

// --- banner ---

void TavAppLovin::InitBannerAds() {
    if (isBannerLoadError) {
        // The flag comes from the load-failed handler of an earlier call; that banner is destroyed
        // before createBanner is called again.
        isBannerLoadError = false;
        mmmBannerDestroy();
    }
    if (!TavAdsManager::isCurrentIdUsable(&AdsID::mApplovinBanner)) return;
    const std::string id = TavAdsManager::currentId(&AdsID::mApplovinBanner);
    max().createBanner(id, static_cast<MaxBannerPosition>(mBannerPos));
    max().setBannerExtraParameter(id, "adaptive_banner", "false");
    max().setBannerBackgroundColor(id, Color{0.5f, 0.5f, 0.5f, 1});
    max().startBannerAutoRefresh(id);
    // Every call subscribes again, as the handlers only set flags.
    MaxBannerEvents& events = max().banner;
    // While isBannerShow is true, TavAdmob::onApplicationFocus does not reload its own banner.
    events.onAdLoadedEvent.add(mGuard.on<std::string, MaxAdInfo>([this](std::string, MaxAdInfo) { isBannerShow = true; }));
    events.onAdLoadFailedEvent.add(mGuard.on<std::string, MaxErrorInfo>([this](std::string, MaxErrorInfo) {
        isBannerLoadError = true;
        isBannerShow = false;
    }));
}

void TavAppLovin::mmmBannerShow() {
    if (TavAdsManager::isCurrentIdUsable(&AdsID::mApplovinBanner)) max().showBanner(TavAdsManager::currentId(&AdsID::mApplovinBanner));
}

// Hiding leaves isBannerShow set, as it tells of a loaded banner, not a visible one.
void TavAppLovin::mmmBannerHide() {
    if (TavAdsManager::isCurrentIdUsable(&AdsID::mApplovinBanner)) max().hideBanner(TavAdsManager::currentId(&AdsID::mApplovinBanner));
}

void TavAppLovin::mmmBannerDestroy() {
    if (TavAdsManager::isCurrentIdUsable(&AdsID::mApplovinBanner)) max().destroyBanner(TavAdsManager::currentId(&AdsID::mApplovinBanner));
}

// --- frame, end ---

void TavAppLovin::update() {
    mTimeAdsRewardsUpdate -= Time::unscaledDeltaTime();
    runAdMailbox(mInProcess, mAc_Success, mAc_Error);
}

// Unlike TavAdmob, this object holds no ad objects to destroy; what it closes is the guard around
// its callbacks.
void TavAppLovin::onDestroy() { mGuard.close(); }
