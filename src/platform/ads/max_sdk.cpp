/*
 * Keeps load, ready and banner state in maps by unit id and turns requests into delayed events.
 * State changes go through AdSdk::schedule and events through AdSdk::deliver, with one shared
 * delay for a load. The order is start, load, wait until ready, show; a show uses up the ready ad,
 * so the next needs a new load. Interstitial and rewarded ads share the maps and differ in their
 * event set and the reward.
 */
#include "platform/ads/max_sdk.h"

#include "platform/ads/ad_sdk.h"

namespace {
// A full-screen ad that counts earns this much.
constexpr double kRevenue = 0.012;
}  // namespace

void MaxSdk::raiseLater(std::function<void()> raise) { mSdk.deliver(mSdk.settings().mCallbackDelay, std::move(raise)); }

void MaxSdk::initializeSdk() {
    // Without a key the network never starts.
    if (mSdkKey.empty() || mStarting) return;
    // Not reset later, so further calls do nothing, during the start or after it.
    mStarting = true;
    const float after = mSdk.settings().mLoadSeconds;
    mSdk.schedule(after, [this] { mInitialized = true; });
    mSdk.deliver(after, [this] { onSdkInitializedEvent.raise(); });
}

void MaxSdk::load(const std::string& unitId, bool rewarded) {
    // Also counts requests dropped below because the unit is already loading; those raise no event
    // of their own.
    ++mLoadsAsked;
    if (mLoading[unitId]) return;
    // Settled now, not when the wait ends: a load asked before the start has finished fails even
    // if the start completes meanwhile, and uses up no planned failure.
    std::string problem = mInitialized ? mSdk.loadProblem(unitId, mSdk.settings().mLoadFailures) : "The SDK is not initialised.";
    mLoading[unitId] = true;
    const float after = mSdk.settings().mLoadSeconds;
    mSdk.schedule(after, [this, unitId, problem] {
        mLoading[unitId] = false;
        if (problem.empty()) mReady[unitId] = true;
    });
    MaxFullScreenEvents& events = rewarded ? this->rewarded : interstitial;
    mSdk.deliver(after, [&events, unitId, problem] {
        if (problem.empty()) events.onAdLoadedEvent.raise(unitId, MaxAdInfo{unitId, 0});
        else events.onAdLoadFailedEvent.raise(unitId, MaxErrorInfo{204, problem});
    });
}

bool MaxSdk::isReady(const std::string& unitId) const {
    auto it = mReady.find(unitId);
    return it != mReady.end() && it->second;
}

void MaxSdk::show(const std::string& unitId, bool rewarded) {
    MaxFullScreenEvents& events = rewarded ? this->rewarded : interstitial;
    const MaxAdInfo info{unitId, kRevenue};
    // An ad that is not ready stops the test before takeFailure, so no planned display failure is
    // spent on it.
    if (!isReady(unitId) || AdSdk::takeFailure(mSdk.settings().mDisplayFailures)) {
        // The message must be picked before mReady is cleared; afterwards both cases would read as
        // not ready.
        const MaxErrorInfo error{-23, isReady(unitId) ? "The ad failed to display." : "The ad is not ready."};
        mReady[unitId] = false;
        raiseLater([&events, unitId, error, info] { events.onAdDisplayFailedEvent.raise(unitId, error, info); });
        return;
    }
    mReady[unitId] = false;
    raiseLater([&events, unitId, info] { events.onAdDisplayedEvent.raise(unitId, info); });
    // Runs when the ad closes and queues reward, revenue and hidden in that order. A rewarded ad
    // closed early raises only the hidden event.
    mSdk.showFullScreen(rewarded, [this, &events, unitId, info, rewarded](bool watched) {
        // A rewarded ad pays only when it was watched to the end; an interstitial always counts.
        if (watched && rewarded)
            raiseLater([&events, unitId, info] { events.onAdReceivedRewardEvent.raise(unitId, MaxReward{}, info); });
        if (watched || !rewarded) raiseLater([&events, unitId, info] { events.onAdRevenuePaidEvent.raise(unitId, info); });
        raiseLater([&events, unitId, info] { events.onAdHiddenEvent.raise(unitId, info); });
    });
}

void MaxSdk::createBanner(const std::string& unitId, MaxBannerPosition position) {
    Banner& b = mBanners[unitId];
    // Creating a unit again starts over with no extras, clear background and hidden, so set those
    // after this call.
    b = Banner{};
    b.position = position;
    const std::string problem = mSdk.loadProblem(unitId, mSdk.settings().mBannerFailures);
    const float after = mSdk.settings().mLoadSeconds;
    mSdk.schedule(after, [this, unitId, problem] {
        auto it = mBanners.find(unitId);
        if (it != mBanners.end()) it->second.loaded = problem.empty();
    });
    mSdk.deliver(after, [this, unitId, problem] {
        if (problem.empty()) banner.onAdLoadedEvent.raise(unitId, MaxAdInfo{unitId, 0});
        else banner.onAdLoadFailedEvent.raise(unitId, MaxErrorInfo{204, problem});
    });
}

void MaxSdk::setBannerExtraParameter(const std::string& unitId, const std::string& key, const std::string& value) {
    // Makes a default entry for an unknown unit, as the two setters below do; show and hide leave
    // an unknown unit alone.
    mBanners[unitId].extras[key] = value;
}

void MaxSdk::setBannerBackgroundColor(const std::string& unitId, Color color) { mBanners[unitId].background = color; }
void MaxSdk::startBannerAutoRefresh(const std::string& unitId) { mBanners[unitId].autoRefresh = true; }

void MaxSdk::showBanner(const std::string& unitId) {
    if (auto it = mBanners.find(unitId); it != mBanners.end()) it->second.visible = true;
}

void MaxSdk::hideBanner(const std::string& unitId) {
    if (auto it = mBanners.find(unitId); it != mBanners.end()) it->second.visible = false;
}

void MaxSdk::destroyBanner(const std::string& unitId) { mBanners.erase(unitId); }

// The pointer is good until destroyBanner removes the unit, as map entries do not move.
const MaxSdk::Banner* MaxSdk::findBanner(const std::string& unitId) const {
    auto it = mBanners.find(unitId);
    return it == mBanners.end() ? nullptr : &it->second;
}
