#pragma once
#include "platform/ads/ad_settings.h"
#include "platform/object/component.h"

// The stand-in ad networks' settings as a component, so scenes and the
// console can set them (`set StandInAds.mFillRate 0`). While it lives the
// networks read its fields; it survives scene loads, and a second one met
// later destroys itself.
class StandInAds : public Component, public AdSdkSettings {
    COMPONENT(StandInAds)
public:
    StandInAds() { mTicks = false; }
    // Whether the house ad is up, and closing it as its close button would.
    bool isAdShowing() const;
    void btnCloseAd();

protected:
    void awake() override;
    void onDestroy() override;
};
