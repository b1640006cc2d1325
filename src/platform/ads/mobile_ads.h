#pragma once
#include <functional>
#include <memory>
#include <string>

class AdSdk;

// The stand-in of an AdMob-like network: start the SDK, load interstitial and
// rewarded ads by unit id, show them (a house ad), and banners. Loads,
// completions and events reach the game through callbacks on the SDK's
// thread (AdSdk::deliver); the handlers below are set on the main thread.

struct AdError {
    std::string message;
};

// Where a banner sits, as the network numbers them.
enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

struct AdSize {
    int width = 320, height = 50;  // density-independent pixels
    static constexpr int kFullWidth = -1;
    // The anchored adaptive size at a width for the current orientation (kFullWidth: the screen's).
    static AdSize currentOrientationAnchoredAdaptive(int width);
};

class MobileAds {
public:
    explicit MobileAds(AdSdk& sdk) : mSdk(sdk) {}
    // Starts the SDK once; `done` runs when it is up (at once when it is already).
    void initialize(std::function<void()> done);
    bool isInitialized() const { return mInitialized; }
    AdSdk& sdk() { return mSdk; }

private:
    AdSdk& mSdk;
    bool mInitialized = false;
};

// A load's completion: the ad, or null and the error.
template <class Ad>
using AdLoadDone = std::function<void(std::shared_ptr<Ad> ad, const AdError* error)>;

// What interstitial and rewarded ads share: whether it can be shown, its
// events, and destruction (pending events of a destroyed ad are dropped).
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    virtual ~FullScreenAd() = default;
    std::function<void(long valueMicros)> onAdPaid;
    std::function<void()> onAdImpressionRecorded, onAdClicked, onAdFullScreenContentOpened, onAdFullScreenContentClosed;
    std::function<void(const AdError&)> onAdFullScreenContentFailed;

    const std::string& unitId() const { return mUnitId; }
    // Loaded, not yet shown and not destroyed.
    bool canShowAd() const { return !mShown && !mDestroyed; }
    void destroy() { mDestroyed = true; }

    FullScreenAd(AdSdk& sdk, std::string unitId) : mSdk(sdk), mUnitId(std::move(unitId)) {}

protected:
    // Puts up the house ad; `onReward` is called back when a rewarded ad was watched to the end.
    void present(bool rewarded, std::function<void()> onReward);

    // A load of `unitId` that completes after the SDK's load time, with an ad or an error.
    template <class Ad>
    static void load(AdSdk& sdk, const std::string& unitId, AdLoadDone<Ad> done);

private:
    AdSdk& mSdk;
    std::string mUnitId;
    bool mShown = false, mDestroyed = false;
    // An event for this ad, unless it was destroyed by the time it arrives.
    void event(std::function<void(FullScreenAd&)> fire);
};

class InterstitialAd : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    static void load(const std::string& unitId, AdLoadDone<InterstitialAd> done);
    void show() { present(false, nullptr); }
};

class RewardedAd : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    static void load(const std::string& unitId, AdLoadDone<RewardedAd> done);
    void show(std::function<void()> onUserEarnedReward) { present(true, std::move(onUserEarnedReward)); }
};

// A banner for a unit id, size and position; load reports loaded or failed.
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(std::string unitId, AdSize size, AdPosition position);
    std::function<void()> onBannerAdLoaded;
    std::function<void(const AdError&)> onBannerAdLoadFailed;

    void loadAd();
    void show() { mVisible = true; }
    void hide() { mVisible = false; }
    void destroy() { mDestroyed = true; }
    bool isLoaded() const { return mLoaded && !mDestroyed; }
    bool isVisible() const { return mVisible && isLoaded(); }
    AdPosition position() const { return mPosition; }

private:
    std::string mUnitId;
    AdSize mSize;
    AdPosition mPosition;
    bool mLoaded = false, mVisible = true, mDestroyed = false;
};
