#pragma once
#include "platform/math.h"
#include "platform/object/component.h"

// Pops its element in at every showing: after mTimeDelay it grows from
// mScaleFrom to mScaleTo in mTimeAni, overshooting a little before it
// settles. Hidden, it goes back to mScaleFrom, and a pop-in not yet begun
// never begins.
class EffRTScale : public Component {
    COMPONENT(EffRTScale)
public:
    float mTimeDelay = 0;  // seconds from the showing to the pop-in
    float mTimeAni = 0;    // seconds of the pop-in
    float mScaleFrom = 1;
    float mScaleTo = 1;

    // Schedules the pop-in (setUp) after mTimeDelay.
    void runAnimations();
    void setUp();
    void updateAni(Vec3 mP);

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    void showFirstScale();
};
