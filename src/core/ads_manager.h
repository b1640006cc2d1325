#pragma once
#include "platform/object/component.h"

// The age-rated settings: the player's age class (stored under "age") and
// the travel-time factor it gives every curved bug path. Long-lived.
class AdsManager : public Component {
    COMPONENT(AdsManager)
public:
    static constexpr int AGE_G = 0;
    static constexpr int AGE_PG = 1;
    static constexpr int AGE_T = 2;
    static constexpr int AGE_MA = 3;
    static constexpr int AGE_START = AGE_MA;  // the class of a new install, until the player picks one
    static constexpr const char* KEY_AGE = "age";

    static AdsManager* mAds;
    int inAGE = AGE_MA;
    float mTimeScale = 0.7f;  // multiplies the travel time of every curved path

    void mAgeSet(int mTypeAge);
    void mAgeLoad();

protected:
    void awake() override;
};
