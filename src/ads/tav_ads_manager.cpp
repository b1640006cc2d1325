/*
 * Decides whether an advertisement may be shown now, which network shows it and under which ids.
 * start takes in the daily count and the ids; then mIDUpdate moves through 0, 1 and 2 as update
 * sets up AdMob and after it AppLovin. A request checks the day and the clock or quota that
 * applies, then takes the first network with an ad ready. For a rewarded ad the caller's success
 * is wrapped, so that mmmDayAdSubs books the quota and the cool-down before the caller's own
 * action runs.
 */
#include "ads/tav_ads_manager.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "ads/tav_admob.h"
#include "ads/tav_applovin.h"
#include "platform/app/application.h"
#include "platform/object/describe.h"
#include "platform/object/long_lived.h"
#include "platform/object/routine.h"
#include "platform/store/store.h"
#include "platform/time/time.h"

REGISTER_COMPONENT(TavAdsManager);

void TavAdsManager::describe(Describer<TavAdsManager>& d) {
    d.instance("mIns", &TavAdsManager::mIns);
    DESCRIBE_FIELDS(d, mIDUpdate, mTimeAdsFullShow, mTimeAdsFullUpdate, isRunDayAdCount, mDayAd_Reward_Max_InDay,
                    mDayAd_Reward_Count_InDay, mDayAd_Rewards, mSaveDayAd_Rewards, mSaveDayAd_Reward_Count, isRunAdTimes,
                    mAdTimeCanShow, mAdTimeCanShowUpdate, isConnectServer, mAdsID);
    DESCRIBE_OPS(d, isAdsFullReady, isAdsRewardReady, mmmTimeAgainViewAd, mmmAdCountAgain, mmmDayNewCheck, mmmSave,
                 mmmReadAdsID);
}

TavAdsManager* TavAdsManager::mIns = nullptr;

namespace {
// The network's published test units, shown on installs that did not come from the store.
constexpr const char* kTestBanner = "ca-app-pub-3940256099942544/6300978111";
constexpr const char* kTestFull = "ca-app-pub-3940256099942544/1033173712";
constexpr const char* kTestRewards = "ca-app-pub-3940256099942544/5224354917";
constexpr const char* kStoreInstaller = "com.android.vending";
}  // namespace

int TavAdsManager::localDayOfMonth() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The result is at least 1, so the initial mDayAd_Rewards of -1 matches no day.
    return local.tm_mday;
}

void TavAdsManager::awake() { registerLongLived(mIns, this); }

void TavAdsManager::start() {
    if (mIns != this) return;
    mAdTimeCanShowUpdate = 0;
    mmmDayAdLoads();
    mmmInstallerCheck();
    mmmReadAdsID();
    // Must come after mmmReadAdsID. Setting it releases TavAppLovin::mmmInitAwake, which polls for
    // it; even an unusable key counts as set and lets that routine finish.
    mSdkKeyAtStart = mAdsID.mApplovinSDKKey;
    gameObject()->dontDestroyOnLoad();
    if (isConnectServer) startRoutine(GetRequest());
    else mIDUpdate = 0;
}

void TavAdsManager::mmmInstallerCheck() {
    // The installer's name need only contain the store's package name. Below, each kind is judged
    // by itself: with only mApplovinFull usable, only mAdmobIDFull becomes a test unit.
    if (Application::installerName().find(kStoreInstaller) != std::string::npos) return;
    // The test is on the AppLovin id of a kind, the replacement on the AdMob id.
    if (isUsableAdId(mAdsID.mApplovinBanner)) mAdsID.mAdmobIDBanner = kTestBanner;
    if (isUsableAdId(mAdsID.mApplovinFull)) mAdsID.mAdmobIDFull = kTestFull;
    if (isUsableAdId(mAdsID.mApplovinRewards)) mAdsID.mAdmobIDRewards = kTestRewards;
}

Routine TavAdsManager::GetRequest() {
    auto config = RemoteAdConfig::start();
    WaitUntil done{[&] { return config.isDone(); }};
    co_await done;
    config.apply(mAdsServer, mAdsID, [this] { mmmSave(); });
    // Set without looking at what the answer brought; until then the step stays at 10 and neither
    // network is set up.
    mIDUpdate = 0;
}

void TavAdsManager::update() {
    if (mIns != this) return;
    switch (mIDUpdate) {
    case 0:
        // The step is kept until the adapter exists, so the order in which the components wake
        // does not matter.
        if (TavAdmob::mIns) {
            TavAdmob::mIns->mmmInit();
            mIDUpdate = 1;
        }
        break;
    case 1:
        // The AppLovin interstitials and rewarded ads are set up here too: nothing else would
        // ever start them, and the fallbacks could never be ready.
        if (TavAppLovin::mIns) {
            TavAppLovin::mIns->mmmInit();
            mIDUpdate = 2;
        }
        break;
    // Reached in step 2 but also at the initial 10, so the clocks run during the remote request
    // and stand still in steps 0 and 1. They run on below 0 and block only while above it.
    default: {
        const float dt = Time::unscaledDeltaTime();
        mTimeAdsFullUpdate -= dt;
        mAdTimeCanShowUpdate -= dt;
    }
    }
}

// --- the stored record ---

void TavAdsManager::mmmSave() {
    Store::main().setString(ADS_CONFIG_SAVE, mAdsID.toJsonText());
    Store::main().save();
}

void TavAdsManager::mmmReadAdsID() {
    if (!Store::main().hasKey(ADS_CONFIG_SAVE)) return;
    AdsID::fromJsonText(Store::main().getString(ADS_CONFIG_SAVE, ""), mAdsID);
}

// --- the daily count ---

void TavAdsManager::storeDay() {
    Store& store = Store::main();
    store.setInt(mSaveDayAd_Rewards, mDayAd_Rewards);
    store.setInt(mSaveDayAd_Reward_Count, mDayAd_Reward_Count_InDay);
    store.save();
}

void TavAdsManager::mmmDayAdLoads() {
    const int today = mToday();
    Store& store = Store::main();
    if (store.hasKey(mSaveDayAd_Rewards)) {
        mDayAd_Reward_Count_InDay = store.getInt(mSaveDayAd_Reward_Count, 1);
        mDayAd_Rewards = store.getInt(mSaveDayAd_Rewards, 1);
        // With day 14 and count 2 stored, the 2 is kept on the 14th; on the 15th the code below
        // restores the full 5 and stores 15. A first run, with no stored day, gets the full quota
        // the same way.
        if (mDayAd_Rewards == today) return;
    }
    mDayAd_Reward_Count_InDay = mDayAd_Reward_Max_InDay;
    mDayAd_Rewards = today;
    storeDay();
}

// Called by the readiness tests and the shows, so a session that runs past midnight gets its new
// quota without a restart.
void TavAdsManager::mmmDayNewCheck() {
    // Only the day of the month counts: the same day of another month is the same day.
    const int today = mToday();
    if (mDayAd_Rewards == today) return;
    mDayAd_Reward_Count_InDay = mDayAd_Reward_Max_InDay;
    mDayAd_Rewards = today;
    storeDay();
}

// The flags carry the choice of the latest isAdsRewardReady or mmmAdsRewardShow call. Each is
// cleared as it is used, so a repeated success takes off nothing more: 5 becomes 4 once.
void TavAdsManager::mmmDayAdSubs() {
    if (isRunDayAdCount) {
        isRunDayAdCount = false;
        --mDayAd_Reward_Count_InDay;
        Store::main().setInt(mSaveDayAd_Reward_Count, mDayAd_Reward_Count_InDay);
        Store::main().save();
    }
    if (isRunAdTimes) {
        isRunAdTimes = false;
        mAdTimeCanShowUpdate = mAdTimeCanShow;
    }
}

// --- choosing the network ---
// A missing adapter (a scene built without it) counts as a network with nothing ready.

bool TavAdsManager::isAdmobFullReady() const {
    const TavAdmob* admob = TavAdmob::mIns;
    return admob && admob->interstitial && admob->interstitial->canShowAd();
}

bool TavAdsManager::isAdmobRewardReady() const {
    const TavAdmob* admob = TavAdmob::mIns;
    // The same conditions as in TavAdmob::showRewardAdsVideo, so the adapter does not turn down a
    // show it was chosen for, and AppLovin gets its turn during AdMob's cool-down.
    return admob && !(admob->mTimeAdsRewardsUpdate > 0) && admob->varRewardAds && admob->varRewardAds->canShowAd();
}

bool TavAdsManager::isAdsFullReady() {
    mmmDayNewCheck();
    if (mTimeAdsFullUpdate > 0) return false;
    if (isAdmobFullReady()) return true;
    return TavAppLovin::mIns && TavAppLovin::mIns->mmmIsIntertitials();
}

void TavAdsManager::mmmAdsFullShow(Action mAc) {
    mmmDayNewCheck();
    if (mTimeAdsFullUpdate > 0) {
        if (mAc) mAc();
        return;
    }
    if (isAdmobFullReady()) {
        // One clock covers both networks and starts at the show: with the default 120, neither is
        // asked for another interstitial for 120 seconds.
        mTimeAdsFullUpdate = mTimeAdsFullShow;
        TavAdmob::mIns->showFullAds(std::move(mAc));
        return;
    }
    if (TavAppLovin::mIns && TavAppLovin::mIns->mmmIsIntertitials()) {
        mTimeAdsFullUpdate = mTimeAdsFullShow;
        TavAppLovin::mIns->mmmIntertitialShow(std::move(mAc));
        return;
    }
    if (mAc) mAc();
}

bool TavAdsManager::isAdsRewardReady(bool isAdCount, bool isAdTime) {
    mmmDayNewCheck();
    // Asking has a side effect: the flags are stored even when the answer is false.
    isRunAdTimes = isAdTime;
    isRunDayAdCount = isAdCount;
    if (isAdCount && mDayAd_Reward_Count_InDay <= 0) return false;
    if (isAdTime && mAdTimeCanShowUpdate > 0) return false;
    return isAdmobRewardReady() || (TavAppLovin::mIns && TavAppLovin::mIns->mmmIsRewardAdsReady());
}

void TavAdsManager::mmmAdsRewardShow(bool isAdCount, bool isAdTime, Action mAcSuccess, Action mAcError,
                                     Action mAcAdsNotReady) {
    isRunAdTimes = isAdTime;
    isRunDayAdCount = isAdCount;
    mmmDayNewCheck();
    auto notReady = [&] {
        if (mAcAdsNotReady) mAcAdsNotReady();
    };
    if (isAdCount && mDayAd_Reward_Count_InDay <= 0) return notReady();
    if (isAdTime && mAdTimeCanShowUpdate > 0) return notReady();
    // The counters are settled first, by whichever manager is live when the success arrives.
    Action success = [mAcSuccess] {
        if (mIns) mIns->mmmDayAdSubs();
        if (mAcSuccess) mAcSuccess();
    };
    if (isAdmobRewardReady())
        return TavAdmob::mIns->showRewardAdsVideo(std::move(success), std::move(mAcError), std::move(mAcAdsNotReady));
    if (TavAppLovin::mIns && TavAppLovin::mIns->mmmIsRewardAdsReady())
        return TavAppLovin::mIns->mmmShowRewardAds(std::move(success), std::move(mAcError), std::move(mAcAdsNotReady));
    // mAcAdsNotReady is still intact here: notReady holds it by reference, and the branches that
    // move it away have returned.
    notReady();
}

// --- status texts ---

std::string TavAdsManager::mmmTimeAgainViewAd() const {
    if (!(mAdTimeCanShowUpdate > 0)) return "";
    // As a time span of whole milliseconds; minutes of the hour and seconds, hours dropped.
    const long long ms = std::llround(static_cast<double>(mAdTimeCanShowUpdate) * 1000.0);
    // 125.4 gives 125400 ms, 125 s and the text 02:05; 3725 gives the same text, its hour dropped.
    // At 0.4 the text is 00:00, not empty.
    const long long s = ms / 1000;
    char text[8];
    std::snprintf(text, sizeof text, "%02lld:%02lld", (s / 60) % 60, s % 60);
    return text;
}

std::string TavAdsManager::mmmAdCountAgain() const {
    return std::to_string(mDayAd_Reward_Max_InDay - mDayAd_Reward_Count_InDay) + "/" + std::to_string(mDayAd_Reward_Max_InDay);
}
