/*
 * Answers each advertisement request inside the call without showing one: a rewarded request gets
 * its not-ready action, an interstitial request its continuation, so callers carry on; empty
 * actions are skipped and both readiness queries return false.
 */
#include "services/tav_ads_manager.h"

#include "platform/object/describe.h"
#include "platform/object/long_lived.h"

REGISTER_COMPONENT(TavAdsManager);

void TavAdsManager::describe(Describer<TavAdsManager>& d) { d.instance("mIns", &TavAdsManager::mIns); }

TavAdsManager* TavAdsManager::mIns = nullptr;

void TavAdsManager::awake() { registerLongLived(mIns, this); }

// No ad network is wired in yet: nothing is ever ready.
void TavAdsManager::mmmAdsRewardShow(bool, bool, Action, Action, Action mAcAdsNotReady) {
    if (mAcAdsNotReady) mAcAdsNotReady();
}

bool TavAdsManager::isAdsRewardReady(bool, bool) { return false; }

bool TavAdsManager::isAdsFullReady() { return false; }

void TavAdsManager::mmmAdsFullShow(Action mAc) {
    if (mAc) mAc();
}
