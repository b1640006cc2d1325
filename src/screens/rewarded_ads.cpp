#include "screens/rewarded_ads.h"

#include "core/screen_requests.h"
#include "services/tav_ads_manager.h"

namespace {
void notReady() { screens::showNotice("Notice", "The advertisement is not ready. Please wait for a few minutes."); }
void interrupted() { screens::showNotice("Error", "During the ad viewing, there was an interruption. Please try again."); }
}  // namespace

void showRewardedAd(std::function<void()> onSuccess) {
    // Without an ad manager no advertisement can be shown: the same as none ready.
    if (!TavAdsManager::mIns) {
        notReady();
        return;
    }
    TavAdsManager::mIns->mmmAdsRewardShow(false, true, std::move(onSuccess), interrupted, notReady);
}

std::string goldNotice(int amount, int gold) {
    return "You get " + std::to_string(amount) + " gold.Your current gold amount is " + std::to_string(gold) + ".";
}
