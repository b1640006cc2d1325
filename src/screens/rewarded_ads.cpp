/*
 * Requests a rewarded advertisement and watches for an end that no callback reports.
 * showRewardedAd starts the watch before it calls the ad manager, and each of the three callbacks
 * settles it before doing anything else. Meanwhile focus changes mark the ad as up or over, and
 * update uses the time since then to decide whether to tell the player or just drop the watch.
 */
#include "screens/rewarded_ads.h"

#include "ads/tav_ads_manager.h"
#include "core/screen_requests.h"
#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/world.h"
#include "platform/time/time.h"

REGISTER_COMPONENT(RewardedAdWatch);

void RewardedAdWatch::describe(Describer<RewardedAdWatch>& d) {
    d.instance("mIns", &RewardedAdWatch::mIns);
    DESCRIBE_FIELDS(d, isAdUp, isAdOver, mTimeWaited, mTimeWaitReward, mTimeWaitAd);
    DESCRIBE_OPS(d, watch, settle);
}

RewardedAdWatch* RewardedAdWatch::mIns = nullptr;

namespace {
void notReady() { screens::showNotice("Notice", "The advertisement is not ready. Please wait for a few minutes."); }
void interrupted() { screens::showNotice("Error", "During the ad viewing, there was an interruption. Please try again."); }
void closedEarly() { screens::showNotice("Notice", "The reward comes only with the whole ad. Please watch it to the end."); }
}  // namespace

void showRewardedAd(std::function<void()> onSuccess) {
    // Without an ad manager no advertisement can be shown: the same as none ready.
    if (!TavAdsManager::mIns) {
        notReady();
        return;
    }
    // The watch must exist before the request: a callback running inside the call would otherwise
    // settle nothing, and a watch started afterwards would wait for an answer already given.
    RewardedAdWatch::watch();
    TavAdsManager::mIns->mmmAdsRewardShow(
        false, true,
        [onSuccess = std::move(onSuccess)] {
            RewardedAdWatch::settle();
            if (onSuccess) onSuccess();
        },
        [] {
            RewardedAdWatch::settle();
            interrupted();
        },
        [] {
            RewardedAdWatch::settle();
            notReady();
        });
}

std::string goldNotice(int amount, int gold) {
    return "You get " + std::to_string(amount) + " gold.Your current gold amount is " + std::to_string(gold) + ".";
}

void RewardedAdWatch::watch() {
    // A second request while a watch is alive reuses it; the resets below then start its timing
    // afresh.
    if (!mIns) mIns = World::current().createObject("RewardedAdWatch")->addComponent<RewardedAdWatch>();
    mIns->isAdUp = mIns->isAdOver = false;
    mIns->mTimeWaited = 0;
}

void RewardedAdWatch::settle() {
    if (mIns) mIns->gameObject()->world()->destroy(mIns->gameObject());
    // Cleared so that the next request creates a new watch instead of writing to the destroyed
    // one.
    mIns = nullptr;
}

void RewardedAdWatch::onApplicationFocus(bool hasFocus) {
    // Only a loss followed by a return counts as an ad that ended; focus gained without a prior
    // loss changes nothing.
    if (!hasFocus) {
        isAdUp = true;
    } else if (isAdUp) {
        isAdUp = false;
        isAdOver = true;
        mTimeWaited = 0;
    }
}

void RewardedAdWatch::update() {
    // No update runs while the ad is up: this counts the play before and after it.
    mTimeWaited += Time::unscaledDeltaTime();
    if (isAdOver && mTimeWaited > mTimeWaitReward) {
        closedEarly();
        settle();
    } else if (!isAdUp && !isAdOver && mTimeWaited > mTimeWaitAd) {
        // The ad never took the focus, so the watch leaves without a notice.
        settle();
    }
}
