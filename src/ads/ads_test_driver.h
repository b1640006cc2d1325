#pragma once
#include "platform/ads/ad_guard.h"
#include "platform/object/component.h"

// Asks the ad manager for ads the way the screens do and counts what comes
// back, so console scripts can drive every ad path without a screen:
// `call AdsTestDriver.showReward false true`, then `expect AdsTestDriver.inSuccess == 1`.
// Its actions do nothing once it is gone.
class AdsTestDriver : public Component {
    COMPONENT(AdsTestDriver)
public:
    int inSuccess = 0, inError = 0, inNotReady = 0;  // rewarded outcomes
    int inContinued = 0;                            // interstitial continuations

    AdsTestDriver() { mTicks = false; }
    void showFull();
    void showReward(bool isAdCount, bool isAdTime);

protected:
    void awake() override;

private:
    AdGuard mGuard;
    void onDestroy() override { mGuard.close(); }
};
