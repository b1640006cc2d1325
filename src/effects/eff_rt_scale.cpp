/*
 * Drives a delayed pop-in. Enabling sets the first scale and schedules setUp, which starts a tween
 * that feeds updateAni; disabling cancels the schedule and restores the first scale.
 */
#include "effects/eff_rt_scale.h"

#include "platform/object/describe.h"
#include "platform/object/rect_transform.h"
#include "platform/tween/tween.h"

REGISTER_COMPONENT(EffRTScale);

void EffRTScale::describe(Describer<EffRTScale>& d) {
    DESCRIBE_FIELDS(d, mTimeDelay, mTimeAni, mScaleFrom, mScaleTo);
    DESCRIBE_OPS(d, runAnimations, setUp, updateAni);
}

void EffRTScale::awake() { showFirstScale(); }

void EffRTScale::onEnable() {
    // The element must wait out the delay at mScaleFrom, not at the scale an earlier showing ended
    // with.
    showFirstScale();
    runAnimations();
}

void EffRTScale::onDisable() {
    // Delayed calls outlive a disabling, so the pending pop-in is cancelled here.
    cancelInvoke();
    showFirstScale();
}

// setUp is called by name, so it has to stay listed in describe.
void EffRTScale::runAnimations() { invoke("setUp", mTimeDelay); }

void EffRTScale::setUp() {
    TweenParams pop;
    pop.from = Vec3{mScaleFrom, mScaleFrom, 1};
    pop.to = Vec3{mScaleTo, mScaleTo, 1};
    pop.duration = mTimeAni;
    pop.ease = Ease::OutBack;
    pop.onUpdate = "updateAni";
    Tweener::main().start(this, pop);
}

void EffRTScale::updateAni(Vec3 mP) { rect().setLocalScale(mP); }

void EffRTScale::showFirstScale() { rect().setLocalScale({mScaleFrom, mScaleFrom, 1}); }
