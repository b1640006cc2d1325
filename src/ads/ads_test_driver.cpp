/*
 * Requests ads from the manager and counts the callbacks in fields that are described alongside
 * the two operations. Without a manager a request does nothing and no counter moves.
 */
#include "ads/ads_test_driver.h"

#include "ads/tav_ads_manager.h"
#include "platform/log.h"
#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/world.h"

REGISTER_COMPONENT(AdsTestDriver);

void AdsTestDriver::describe(Describer<AdsTestDriver>& d) {
    DESCRIBE_FIELDS(d, inSuccess, inError, inNotReady, inContinued);
    DESCRIBE_OPS(d, showFull, showReward);
}

void AdsTestDriver::awake() {
    // One driver is kept across scene loads: a later one that finds another first destroys its own
    // game object.
    AdsTestDriver* first = gameObject()->world()->findComponent<AdsTestDriver>();
    if (first && first != this) gameObject()->world()->destroy(gameObject());
    else gameObject()->dontDestroyOnLoad();
}

void AdsTestDriver::showFull() {
    if (!TavAdsManager::mIns) return;
    TavAdsManager::mIns->mmmAdsFullShow(mGuard.on<>([this] {
        ++inContinued;
        Log::line("ads test: interstitial continued");
    }));
}

void AdsTestDriver::showReward(bool isAdCount, bool isAdTime) {
    if (!TavAdsManager::mIns) return;
    // `counter` refers to a member of this component, so the callback may outlive this call but
    // not the component; the guard, closed in onDestroy, covers that.
    auto count = [this](int& counter, const char* what) {
        return mGuard.on<>([&counter, what] {
            ++counter;
            Log::line(std::string("ads test: rewarded ") + what);
        });
    };
    TavAdsManager::mIns->mmmAdsRewardShow(isAdCount, isAdTime, count(inSuccess, "success"), count(inError, "error"),
                                          count(inNotReady, "not ready"));
}
