#pragma once
#include <functional>
#include <string>

#include "platform/object/component.h"

// The one entry point through which screens show advertisements: paces
// interstitials, keeps the rewarded cool-down and daily quota, and picks the
// network (AdMob first, then AppLovin). Long-lived.
class TavAdsManager : public Component {
    COMPONENT(TavAdsManager)
public:
    using Action = std::function<void()>;

    static TavAdsManager* mIns;

    // Rewarded advertisement: success grants the reward (a frame or more
    // after the advertisement closes), error when it ended without its
    // reward, not-ready at once when none may be shown now.
    void mmmAdsRewardShow(bool isAdCount, bool isAdTime, Action mAcSuccess, Action mAcError, Action mAcAdsNotReady);
    bool isAdsRewardReady(bool isAdCount, bool isAdTime);
    bool isAdsFullReady();
    void mmmAdsFullShow(Action mAc);

protected:
    void awake() override;
};
