#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/ad_settings.h"
#include "platform/object/world_service.h"

class HouseAd;
class MaxSdk;
class MobileAds;

// The machinery behind the stand-in ad networks: their clock (unscaled frame
// time), the background thread that delivers their callbacks as a real SDK's
// would, the queue through which callbacks hand work to the main thread, and
// the full-screen house ad. The engine pumps it once per frame before the
// world's updates, and the thread runs only while the pump waits for it, so
// runs repeat exactly.
class AdSdk : public WorldService {
public:
    using Callback = std::function<void()>;

    static AdSdk& main() { return currentService<AdSdk>(); }
    AdSdk();
    ~AdSdk() override;

    // The live StandInAds component's settings, else our own.
    AdSdkSettings& settings() { return mSettings ? *mSettings : mOwnSettings; }
    void useSettings(AdSdkSettings* settings) { mSettings = settings; }
    bool hasOuterSettings() const { return mSettings != nullptr; }
    bool isUsingSettingsOf(const AdSdkSettings* settings) const { return mSettings == settings; }
    // Headless runs have nobody to close the house ad: it closes itself once it may.
    void setHeadless(bool headless) { mHeadless = headless; }

    MobileAds& admob() { return *mAdmob; }
    MaxSdk& max() { return *mMax; }

    // A callback to the game `delay` seconds from now, on the SDK's thread;
    // dropped or doubled as the settings say. Callable from any thread.
    void deliver(float delay, Callback callback);
    // Work of the SDK itself on the main thread, `delay` seconds from now.
    void schedule(float delay, Callback work);
    // Work for the main thread, run in the next pump. Callable from any thread.
    void postToMain(Callback work);

    // Once per frame, on the main thread: runs due work and callbacks, then what they posted.
    void pump(float unscaledSeconds);
    double now() const { return mNow; }

    // A draw of our own stream, so that fill rates leave the game's random numbers alone.
    bool chance(float probability);
    // Counts down one of the settings' failure counters: true when this one fails.
    static bool takeFailure(int& counter);
    // Why a load of `unitId` gets no ad, or "" when it gets one; `failures`
    // is the settings' counter for its kind. Decided when the load is asked for.
    std::string loadProblem(const std::string& unitId, int& failures);

    // The full-screen house ad. `ended(watched)` runs on the main thread when it closes.
    void showFullScreen(bool rewarded, std::function<void(bool watched)> ended);
    bool isFullScreenUp() const { return mHouseAd != nullptr; }
    HouseAd* houseAd() const { return mHouseAd; }
    // Engine: one frame of the house ad while the game below is frozen.
    void updateFullScreen(float unscaledSeconds);
    // The house ad, as it closes: focus comes back and `ended` runs.
    void fullScreenClosed(bool watched);
    // The house ad's object went some other way (the world's teardown).
    void houseAdGone(const HouseAd* ad);

private:
    struct Due {
        double at;
        uint64_t order;
        Callback run;
        bool onThread;  // a callback to the game, run on the SDK's thread
    };
    AdSdkSettings mOwnSettings;
    AdSdkSettings* mSettings = nullptr;
    std::unique_ptr<MobileAds> mAdmob;
    std::unique_ptr<MaxSdk> mMax;
    double mNow = 0;
    uint64_t mOrder = 0, mDraws = 0x9e3779b97f4a7c15ull;
    HouseAd* mHouseAd = nullptr;
    bool mHeadless = false;
    std::function<void(bool)> mHouseAdEnded;

    std::mutex mDueLock;
    std::vector<Due> mDue;
    std::vector<Callback> mPosted;

    // The callback thread: handed a batch, runs it, says when it is done.
    std::thread mThread;
    std::mutex mThreadLock;
    std::condition_variable mWake, mDone;
    std::vector<Callback> mBatch;
    bool mBusy = false, mStop = false;

    void add(float delay, Callback run, bool onThread);
    void runOnThread(std::vector<Callback>& batch);
    void threadLoop();
};
