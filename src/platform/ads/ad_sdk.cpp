#include "platform/ads/ad_sdk.h"

#include <algorithm>

#include "platform/ads/house_ad.h"
#include "platform/ads/max_sdk.h"
#include "platform/ads/mobile_ads.h"
#include "platform/object/game_object.h"
#include "platform/object/world.h"
#include "platform/object/rect_transform.h"
#include "platform/scene/prefab.h"
#include "platform/ui/image.h"

namespace {
// Callbacks that schedule more at no delay are delivered in the same pump, up to this many rounds.
constexpr int kRoundsPerPump = 8;
}  // namespace

AdSdk::AdSdk() : mAdmob(std::make_unique<MobileAds>(*this)), mMax(std::make_unique<MaxSdk>(*this)) {}

AdSdk::~AdSdk() {
    if (!mThread.joinable()) return;
    {
        std::lock_guard<std::mutex> hold(mThreadLock);
        mStop = true;
    }
    mWake.notify_one();
    mThread.join();
}

void AdSdk::add(float delay, Callback run, bool onThread) {
    std::lock_guard<std::mutex> hold(mDueLock);
    mDue.push_back({mNow + std::max(0.0f, delay), mOrder++, std::move(run), onThread});
}

void AdSdk::deliver(float delay, Callback callback) {
    const AdSdkSettings& s = settings();
    if (s.isNeverCallBack) return;
    if (s.isCallBackTwice) add(delay + s.mCallbackDelay, callback, true);
    add(delay, std::move(callback), true);
}

void AdSdk::schedule(float delay, Callback work) { add(delay, std::move(work), false); }

void AdSdk::postToMain(Callback work) {
    std::lock_guard<std::mutex> hold(mDueLock);
    mPosted.push_back(std::move(work));
}

void AdSdk::pump(float unscaledSeconds) {
    {
        std::lock_guard<std::mutex> hold(mDueLock);
        mNow += unscaledSeconds;
    }
    for (int round = 0; round < kRoundsPerPump; ++round) {
        std::vector<Due> due;
        std::vector<Callback> posted;
        {
            std::lock_guard<std::mutex> hold(mDueLock);
            auto late = std::stable_partition(mDue.begin(), mDue.end(), [&](const Due& d) { return d.at > mNow; });
            due.assign(std::make_move_iterator(late), std::make_move_iterator(mDue.end()));
            mDue.erase(late, mDue.end());
            posted.swap(mPosted);
        }
        if (due.empty() && posted.empty()) return;
        std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at != b.at ? a.at < b.at : a.order < b.order; });
        // In order of time; a run of callbacks goes to the thread as one batch.
        std::vector<Callback> batch;
        for (Due& d : due) {
            if (d.onThread) {
                batch.push_back(std::move(d.run));
                continue;
            }
            runOnThread(batch);
            d.run();
        }
        runOnThread(batch);
        {
            std::lock_guard<std::mutex> hold(mDueLock);
            posted.insert(posted.end(), std::make_move_iterator(mPosted.begin()), std::make_move_iterator(mPosted.end()));
            mPosted.clear();
        }
        for (Callback& work : posted) work();
    }
}

void AdSdk::runOnThread(std::vector<Callback>& batch) {
    if (batch.empty()) return;
#ifdef __EMSCRIPTEN__
    // A page has no threads: the callbacks run here, in the pump of the frame
    // they fall due in, so they still come later than the call that asked.
    for (Callback& c : batch) c();
#else
    if (!mThread.joinable()) mThread = std::thread([this] { threadLoop(); });
    std::unique_lock<std::mutex> hold(mThreadLock);
    mBatch.swap(batch);
    mBusy = true;
    mWake.notify_one();
    mDone.wait(hold, [this] { return !mBusy; });
#endif
    batch.clear();
}

void AdSdk::threadLoop() {
    std::unique_lock<std::mutex> hold(mThreadLock);
    for (;;) {
        mWake.wait(hold, [this] { return mStop || mBusy; });
        if (mStop) return;
        std::vector<Callback> batch;
        batch.swap(mBatch);
        hold.unlock();
        for (Callback& c : batch) c();
        hold.lock();
        mBusy = false;
        mDone.notify_one();
    }
}

bool AdSdk::chance(float probability) {
    if (probability >= 1) return true;
    if (probability <= 0) return false;
    // splitmix64: small, and the same run after run.
    uint64_t z = (mDraws += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) / static_cast<double>(1ull << 53) < probability;
}

bool AdSdk::takeFailure(int& counter) {
    if (counter < 0) return true;
    if (counter == 0) return false;
    --counter;
    return true;
}

std::string AdSdk::loadProblem(const std::string& unitId, int& failures) {
    // The networks know no unit id of 7 characters or fewer.
    if (unitId.size() <= 7) return "Invalid ad unit id '" + unitId + "'";
    if (takeFailure(failures)) return "Internal error (a failure the settings asked for)";
    if (!chance(settings().mFillRate)) return "No fill.";
    return "";
}

void AdSdk::showFullScreen(bool rewarded, std::function<void(bool)> ended) {
    World& world = World::current();
    GameObject* go = nullptr;
    if (Prefab art = Resources::load("ads/HouseAd")) go = Resources::instantiate(art, nullptr);
    if (!go) {
        // Without its art (test assets) the ad is a bare cover that still takes every tap.
        go = world.createObject("HouseAd");
        go->rect().anchorMin = {0, 0};
        go->rect().anchorMax = {1, 1};
        go->rect().sizeDelta = {0, 0};
        go->addComponent<Image>()->color = {0, 0, 0, 0.85f};
    }
    go->dontDestroyOnLoad();
    go->setAsLastSibling();
    HouseAd* ad = go->getComponent<HouseAd>();
    if (!ad) ad = go->addComponent<HouseAd>();
    mHouseAd = ad;
    mHouseAdEnded = std::move(ended);
    const AdSdkSettings& s = settings();
    ad->begin(rewarded, rewarded ? s.mRewardSeconds : s.mAdSeconds, s.isAutoClose || mHeadless);
    // As under a real full-screen ad, the game loses focus until it closes.
    world.broadcastFocus(false);
}

void AdSdk::updateFullScreen(float unscaledSeconds) {
    if (!mHouseAd) return;
    // Above everything, also above a scene that loaded under it.
    mHouseAd->gameObject()->setAsLastSibling();
    mHouseAd->tick(unscaledSeconds);
}

void AdSdk::fullScreenClosed(bool watched) {
    if (!mHouseAd) return;
    GameObject* go = mHouseAd->gameObject();
    mHouseAd = nullptr;
    go->world()->destroy(go);
    go->world()->broadcastFocus(true);
    if (auto ended = std::exchange(mHouseAdEnded, nullptr)) ended(watched);
}

void AdSdk::houseAdGone(const HouseAd* ad) {
    if (mHouseAd != ad) return;
    mHouseAd = nullptr;
    mHouseAdEnded = nullptr;
}
