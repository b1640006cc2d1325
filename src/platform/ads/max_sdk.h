#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/math.h"

class AdSdk;

// The stand-in of a MAX-like network: an SDK key and a start, then every ad
// by its unit id: load, ready, show, with events per kind; banners created at
// a position. Events are raised on the SDK's thread (AdSdk::deliver).

struct MaxAdInfo {
    std::string adUnitIdentifier;
    double revenue = 0;
};
struct MaxErrorInfo {
    int code = 0;
    std::string message;
};
struct MaxReward {
    std::string label = "coins";
    int amount = 1;
};

// Handlers added with add() (like +=) and taken away with remove(); raised
// from any thread.
template <class... A>
class MaxEvent {
public:
    using Handler = std::function<void(A...)>;
    int add(Handler h) {
        std::lock_guard<std::mutex> hold(mLock);
        mHandlers.push_back({++mNext, std::move(h)});
        return mNext;
    }
    void remove(int id) {
        std::lock_guard<std::mutex> hold(mLock);
        std::erase_if(mHandlers, [id](const Entry& e) { return e.id == id; });
    }
    size_t count() const {
        std::lock_guard<std::mutex> hold(mLock);
        return mHandlers.size();
    }
    void raise(const A&... args) const {
        std::vector<Entry> handlers;
        {
            std::lock_guard<std::mutex> hold(mLock);
            handlers = mHandlers;
        }
        for (const Entry& e : handlers) e.handler(args...);
    }

private:
    struct Entry {
        int id;
        Handler handler;
    };
    mutable std::mutex mLock;
    std::vector<Entry> mHandlers;
    int mNext = 0;
};

using MaxAdEvent = MaxEvent<std::string, MaxAdInfo>;
using MaxErrorEvent = MaxEvent<std::string, MaxErrorInfo>;

// The events of one kind of full-screen ad.
struct MaxFullScreenEvents {
    MaxAdEvent onAdLoadedEvent;
    MaxErrorEvent onAdLoadFailedEvent;
    MaxAdEvent onAdDisplayedEvent, onAdClickedEvent, onAdHiddenEvent, onAdRevenuePaidEvent;
    MaxEvent<std::string, MaxErrorInfo, MaxAdInfo> onAdDisplayFailedEvent;
    MaxEvent<std::string, MaxReward, MaxAdInfo> onAdReceivedRewardEvent;  // rewarded ads only
};

struct MaxBannerEvents {
    MaxAdEvent onAdLoadedEvent;
    MaxErrorEvent onAdLoadFailedEvent;
    MaxAdEvent onAdClickedEvent, onAdRevenuePaidEvent, onAdExpandedEvent, onAdCollapsedEvent;
};

// Banner positions as the network numbers them.
enum class MaxBannerPosition { TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft, BottomCenter, BottomRight };

class MaxSdk {
public:
    explicit MaxSdk(AdSdk& sdk) : mSdk(sdk) {}

    void setSdkKey(const std::string& key) { mSdkKey = key; }
    const std::string& sdkKey() const { return mSdkKey; }
    // Starts with the key set before; raises the initialised event when up.
    void initializeSdk();
    bool isInitialized() const { return mInitialized; }
    MaxEvent<> onSdkInitializedEvent;

    MaxFullScreenEvents interstitial, rewarded;
    MaxBannerEvents banner;

    void loadInterstitial(const std::string& unitId) { load(unitId, false); }
    bool isInterstitialReady(const std::string& unitId) const { return isReady(unitId); }
    void showInterstitial(const std::string& unitId) { show(unitId, false); }
    void loadRewardedAd(const std::string& unitId) { load(unitId, true); }
    bool isRewardedAdReady(const std::string& unitId) const { return isReady(unitId); }
    void showRewardedAd(const std::string& unitId) { show(unitId, true); }

    void createBanner(const std::string& unitId, MaxBannerPosition position);
    void setBannerExtraParameter(const std::string& unitId, const std::string& key, const std::string& value);
    void setBannerBackgroundColor(const std::string& unitId, Color color);
    void startBannerAutoRefresh(const std::string& unitId);
    void showBanner(const std::string& unitId);
    void hideBanner(const std::string& unitId);
    void destroyBanner(const std::string& unitId);

    // What a banner looks like now, for tests and the console.
    struct Banner {
        MaxBannerPosition position = MaxBannerPosition::BottomCenter;
        std::map<std::string, std::string> extras;
        Color background{0, 0, 0, 0};
        bool autoRefresh = false, loaded = false, visible = false;
    };
    const Banner* findBanner(const std::string& unitId) const;
    int loadsAsked() const { return mLoadsAsked; }

private:
    AdSdk& mSdk;
    std::string mSdkKey;
    bool mInitialized = false, mStarting = false;
    // Loaded and not yet shown, by unit id; loads under way.
    std::map<std::string, bool> mReady, mLoading;
    std::map<std::string, Banner> mBanners;
    int mLoadsAsked = 0;

    void load(const std::string& unitId, bool rewarded);
    bool isReady(const std::string& unitId) const;
    void show(const std::string& unitId, bool rewarded);
    void raiseLater(std::function<void()> raise);
};
