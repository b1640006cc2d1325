#include "core/ads_manager.h"

#include "platform/ads/ad_sdk.h"
#include "platform/ads/mobile_ads.h"
#include "platform/object/describe.h"
#include "platform/object/long_lived.h"
#include "platform/store/store.h"

REGISTER_COMPONENT(AdsManager);

void AdsManager::describe(Describer<AdsManager>& d) {
    d.instance("mAds", &AdsManager::mAds);
    DESCRIBE_FIELDS(d, inAGE, mTimeScale);
    DESCRIBE_OPS(d, mAgeSet, mAgeLoad);
}

AdsManager* AdsManager::mAds = nullptr;

namespace {
// The travel-time factor of each age class, as single-precision floats.
constexpr float kFactors[] = {1.0f, 0.9f, 0.8f, 0.7f};

bool isAgeClass(int c) { return c >= AdsManager::AGE_G && c <= AdsManager::AGE_MA; }
}  // namespace

void AdsManager::awake() {
    if (!registerLongLived(mAds, this)) return;
    mAgeLoad();
    // The AdMob network starts with the age settings too (its adapter asks again, which is harmless).
    AdSdk::main().admob().initialize(nullptr);
}

void AdsManager::mAgeLoad() {
    inAGE = Store::main().getInt(KEY_AGE, AGE_START);
    if (isAgeClass(inAGE)) mTimeScale = kFactors[inAGE];
}

void AdsManager::mAgeSet(int mTypeAge) {
    inAGE = mTypeAge;
    Store::main().setInt(KEY_AGE, inAGE);
    Store::main().save();
    if (isAgeClass(inAGE)) mTimeScale = kFactors[inAGE];
}
