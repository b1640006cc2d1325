#pragma once
#include <functional>
#include <string>

#include "platform/object/component.h"

// A rewarded advertisement for the panels of the screens: the daily quota is
// not consulted, the gap between rewarded advertisements applies. Error and
// not-ready tell the player with the shared notices, and so does an ad closed
// before its end. onSuccess runs a frame or more later, possibly after the
// scene changed: it must reach its panel through the panel's static instance,
// never through a captured pointer.
void showRewardedAd(std::function<void()> onSuccess);

// Gold one watched rewarded advertisement gives.
constexpr int GOLD_ADS = 100;

// "You get 100 gold.Your current gold amount is 130."
std::string goldNotice(int amount, int gold);

// Watches the rewarded advertisement the screens asked for. The networks say
// nothing of an ad closed early, so when the ad has given the focus back and
// neither its reward nor its error follows, the player is told that the
// reward needs the whole ad. It goes once the request is settled.
class RewardedAdWatch : public Component {
    COMPONENT(RewardedAdWatch)
public:
    static RewardedAdWatch* mIns;
    bool isAdUp = false;           // the ad has the focus
    bool isAdOver = false;         // it gave the focus back
    float mTimeWaited = 0;         // unscaled seconds of play since the request, or since the ad's end
    float mTimeWaitReward = 0.5f;  // after the ad: the reward comes within this, if it was earned
    float mTimeWaitAd = 3;         // before: an ad that has not come up by then never will

    // Starts watching a request (the one watch of the scene).
    static void watch();
    // The request's reward, error or not-ready came: nothing more to say.
    static void settle();

protected:
    void onApplicationFocus(bool hasFocus) override;
    void update() override;
};
