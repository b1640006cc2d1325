/*
 * Loops an angle through a tween and converts each step from an on-screen angle to the rectangle's
 * local rotation.
 */
#include "effects/eff_rotated_rt.h"

#include "effects/eff_tween.h"
#include "platform/object/describe.h"
#include "platform/object/rect_transform.h"

REGISTER_COMPONENT(EffRotatedRT);

void EffRotatedRT::describe(Describer<EffRotatedRT>& d) {
    DESCRIBE_FIELDS(d, mRT, mTimes, mAngleBegin, mAngleEnd);
    DESCRIBE_OPS(d, RotatedRT);
}

namespace {
// How far a rectangle's parents turn it on screen, in degrees.
float parentsTurn(const RectTransform& rt) {
    float degrees = 0;
    for (const RectTransform* p = rt.parentRect(); p; p = p->parentRect()) degrees += p->rotation();
    return degrees;
}
}  // namespace

void EffRotatedRT::start() {
    mRT = &rect();
    TweenParams turn = endlessTween(Vec3{0, 0, mAngleBegin}, Vec3{0, 0, mAngleEnd}, LoopType::Loop, "RotatedRT");
    turn.duration = mTimes;
    Tweener::main().start(this, turn);
}

void EffRotatedRT::RotatedRT(Vec3 position) {
    // An angle of 90 under parents turned by 30 in all gives a local 60. The parents are summed at
    // each step, so their own turning is cancelled too.
    if (mRT) mRT->setRotation(position.z - parentsTurn(*mRT));
}
