/*
 * Runs loads, shows and banners on objects held by shared pointers, so a pending callback keeps
 * its ad or banner alive. A load settles its outcome at once and reports it after the load time. A
 * loaded ad can be presented once; its events then go through event, which drops them if the ad is
 * destroyed by then, while the reward goes straight to deliver.
 */
#include "platform/ads/mobile_ads.h"

#include "platform/ads/ad_sdk.h"

namespace {
// A full-screen ad that counts earns this much, reported in micros.
constexpr long kRevenueMicros = 12000;
}  // namespace

AdSize AdSize::currentOrientationAnchoredAdaptive(int width) {
    AdSize size;
    // Full width counts as 360, which gives 360 by 50; from 728 up the height is 90.
    size.width = width == kFullWidth ? 360 : width;
    size.height = size.width >= 728 ? 90 : 50;
    return size;
}

void MobileAds::initialize(std::function<void()> done) {
    if (mInitialized) {
        // Already up, but done still goes through deliver, so it arrives the same way as after a
        // first start.
        if (done) mSdk.deliver(0, std::move(done));
        return;
    }
    mSdk.schedule(mSdk.settings().mLoadSeconds, [this] { mInitialized = true; });
    if (done) mSdk.deliver(mSdk.settings().mLoadSeconds, std::move(done));
}

// Defined here and not in the header, so it is instantiated in this file, by the two load methods
// below. done is called without a check and must not be empty.
template <class Ad>
void FullScreenAd::load(AdSdk& sdk, const std::string& unitId, AdLoadDone<Ad> done) {
    const std::string problem = sdk.loadProblem(unitId, sdk.settings().mLoadFailures);
    const float after = sdk.settings().mLoadSeconds;
    if (!problem.empty()) {
        // The error lives in the callback, so the pointer given to done is good only during that
        // call.
        sdk.deliver(after, [done, error = AdError{problem}] { done(nullptr, &error); });
        return;
    }
    auto ad = std::shared_ptr<Ad>(new Ad(sdk, unitId));
    sdk.deliver(after, [done, ad] { done(ad, nullptr); });
}

void InterstitialAd::load(const std::string& unitId, AdLoadDone<InterstitialAd> done) {
    FullScreenAd::load<InterstitialAd>(AdSdk::main(), unitId, std::move(done));
}

void RewardedAd::load(const std::string& unitId, AdLoadDone<RewardedAd> done) {
    FullScreenAd::load<RewardedAd>(AdSdk::main(), unitId, std::move(done));
}

void FullScreenAd::event(std::function<void(FullScreenAd&)> fire) {
    mSdk.deliver(mSdk.settings().mCallbackDelay, [self = shared_from_this(), fire] {
        if (!self->mDestroyed) fire(*self);
    });
}

void FullScreenAd::present(bool rewarded, std::function<void()> onReward) {
    if (!canShowAd()) return;
    // Set before the failure test, so an ad that fails to open is used up too and another must be
    // loaded.
    mShown = true;
    if (AdSdk::takeFailure(mSdk.settings().mDisplayFailures)) {
        event([](FullScreenAd& ad) {
            if (ad.onAdFullScreenContentFailed) ad.onAdFullScreenContentFailed(AdError{"The ad failed to open."});
        });
        return;
    }
    event([](FullScreenAd& ad) {
        if (ad.onAdFullScreenContentOpened) ad.onAdFullScreenContentOpened();
        if (ad.onAdImpressionRecorded) ad.onAdImpressionRecorded();
    });
    auto self = shared_from_this();
    mSdk.showFullScreen(rewarded, [self, rewarded, onReward](bool watched) {
        // A rewarded ad pays only when it was watched to the end; an interstitial always counts.
        if (watched || !rewarded) {
            self->event([](FullScreenAd& ad) {
                if (ad.onAdPaid) ad.onAdPaid(kRevenueMicros);
            });
        }
        // Bypasses event, so an earned reward is not dropped when the ad is destroyed during the
        // delay.
        if (watched && rewarded && onReward) self->mSdk.deliver(self->mSdk.settings().mCallbackDelay, onReward);
        self->event([](FullScreenAd& ad) {
            if (ad.onAdFullScreenContentClosed) ad.onAdFullScreenContentClosed();
        });
    });
}

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : mUnitId(std::move(unitId)), mSize(size), mPosition(position) {}

void BannerView::loadAd() {
    AdSdk& sdk = AdSdk::main();
    const std::string problem = sdk.loadProblem(mUnitId, sdk.settings().mBannerFailures);
    auto self = shared_from_this();
    const float after = sdk.settings().mLoadSeconds;
    // A failed load leaves mLoaded as it was, and a banner destroyed during the wait does not
    // become loaded.
    if (problem.empty()) sdk.schedule(after, [self] { self->mLoaded = !self->mDestroyed; });
    sdk.deliver(after, [self, problem] {
        if (self->mDestroyed) return;
        if (problem.empty() && self->onBannerAdLoaded) self->onBannerAdLoaded();
        if (!problem.empty() && self->onBannerAdLoadFailed) self->onBannerAdLoadFailed(AdError{problem});
    });
}
