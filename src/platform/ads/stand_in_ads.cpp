/*
 * Puts a component's own fields in force as the ad networks' settings. The one that registers in
 * awake stays across scene loads and hands its values back to the SDK when it is destroyed.
 */
#include "platform/ads/stand_in_ads.h"

#include "platform/ads/ad_sdk.h"
#include "platform/ads/house_ad.h"
#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/world.h"

REGISTER_COMPONENT(StandInAds);

void StandInAds::describe(Describer<StandInAds>& d) {
    DESCRIBE_FIELDS(d, mFillRate, mLoadFailures, mBannerFailures, mDisplayFailures, mLoadSeconds, mCallbackDelay,
                    mAdSeconds, mRewardSeconds, isNeverCallBack, isCallBackTwice, isAutoClose, mInstaller);
    DESCRIBE_OPS(d, isAdShowing, btnCloseAd);
}

void StandInAds::awake() {
    AdSdk& sdk = AdSdk::main();
    if (!sdk.hasOuterSettings()) {
        sdk.useSettings(this);
        gameObject()->dontDestroyOnLoad();
        return;
    }
    gameObject()->world()->destroy(gameObject());
}

void StandInAds::onDestroy() {
    AdSdk& sdk = AdSdk::main();
    // One that awake turned away must not touch the settings in force when it goes.
    if (!sdk.isUsingSettingsOf(this)) return;
    // What was set stays in force after us.
    sdk.useSettings(nullptr);
    // Copies the settings part only, after the switch above: before it, settings() would be this
    // same object.
    sdk.settings() = *this;
}

bool StandInAds::isAdShowing() const { return AdSdk::main().isFullScreenUp(); }

void StandInAds::btnCloseAd() {
    if (HouseAd* ad = AdSdk::main().houseAd()) ad->btnClose();
}
