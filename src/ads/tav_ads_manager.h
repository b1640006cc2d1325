#pragma once
#include <functional>
#include <optional>
#include <string>

#include "ads/ads_id.h"
#include "ads/remote_ad_config.h"
#include "platform/object/component.h"

class Routine;

// The one entry point through which screens show advertisements: paces
// interstitials, keeps the rewarded cool-down and daily quota, and picks the
// network (AdMob first, then AppLovin). Owns the ad ids both networks read,
// kept under "adsconfig". Long-lived.
class TavAdsManager : public Component {
    COMPONENT(TavAdsManager)
public:
    using Action = std::function<void()>;

    static TavAdsManager* mIns;
    // The live manager's id of one kind, as the networks read it; empty without a manager.
    static std::string currentId(std::string AdsID::*id) { return mIns ? mIns->mAdsID.*id : std::string(); }
    static bool isCurrentIdUsable(std::string AdsID::*id) { return isUsableAdId(currentId(id)); }

    int mIDUpdate = 10;                 // start-up step: 10 while the remote request runs, 0, 1, then 2
    float mTimeAdsFullShow = 120;       // seconds between two interstitials
    float mTimeAdsFullUpdate = 10;      // seconds before the next interstitial may show
    bool isRunDayAdCount = true;        // the rewarded ad asked for counts against the daily quota
    int mDayAd_Reward_Max_InDay = 5;    // daily quota of counted rewarded ads
    int mDayAd_Reward_Count_InDay = 5;  // counted rewarded ads left today
    int mDayAd_Rewards = -1;            // day of the month the count belongs to
    std::string mSaveDayAd_Rewards = "sds";
    std::string mSaveDayAd_Reward_Count = "sdsc";
    bool isRunAdTimes = true;           // a success of the rewarded ad asked for starts the cool-down
    float mAdTimeCanShow = 0;           // length of the reward cool-down
    float mAdTimeCanShowUpdate = 0;     // seconds left in it
    bool isConnectServer = false;       // fetch the remote configuration at start
    AdsServer mAdsServer;               // the last configuration answer
    AdsID mAdsID;                       // the ids in use
    // The AppLovin SDK key as start left it, once it has read the stored
    // record: the key this run's SDK starts with, whenever the adapter asks.
    // A key the remote configuration brings later counts from the next start.
    std::optional<std::string> mSdkKeyAtStart;

    // Today's day of the month (1 to 31) on the device's local clock; tests replace it.
    std::function<int()> mToday = localDayOfMonth;
    static int localDayOfMonth();

    // Rewarded advertisement: success grants the reward (a frame or more
    // after the advertisement closes), error when it ended without its
    // reward, not-ready at once when none may be shown now.
    void mmmAdsRewardShow(bool isAdCount, bool isAdTime, Action mAcSuccess, Action mAcError, Action mAcAdsNotReady);
    bool isAdsRewardReady(bool isAdCount, bool isAdTime);
    bool isAdsFullReady();
    // Shows an interstitial when one may be shown; `mAc` runs after it closes, or at once when none is shown.
    void mmmAdsFullShow(Action mAc);

    std::string mmmTimeAgainViewAd() const;  // the cool-down left, "mm:ss", or ""
    std::string mmmAdCountAgain() const;     // counted rewarded ads watched today over the quota: "2/5"
    void mmmDayNewCheck();
    void mmmSave();
    void mmmReadAdsID();

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    void mmmDayAdLoads();
    void mmmDayAdSubs();
    void storeDay();
    bool isAdmobFullReady() const;
    bool isAdmobRewardReady() const;
    void mmmInstallerCheck();
    Routine GetRequest();
};
