/*
 * Starts one endless looping tween whose steps set the rectangle's anchored position through
 * moveRT.
 */
#include "effects/eff_move_rt.h"

#include "effects/eff_tween.h"
#include "platform/object/describe.h"
#include "platform/object/rect_transform.h"

REGISTER_COMPONENT(EffMoveRT);

void EffMoveRT::describe(Describer<EffMoveRT>& d) {
    DESCRIBE_FIELDS(d, mSpeed, mPosB, mPosE, mRT);
    DESCRIBE_OPS(d, moveRT);
}

void EffMoveRT::start() {
    mRT = &rect();
    TweenParams slide = endlessTween(mPosB, mPosE, LoopType::Loop, "moveRT");
    // From (0, 0) to (300, 400) the distance is 500, so at speed 100 a pass lasts 5 s.
    slide.speed = mSpeed;  // a pass takes the distance over the speed
    Tweener::main().start(this, slide);
}

void EffMoveRT::moveRT(Vec2 position) {
    if (mRT) mRT->setAnchoredPosition(position);
}
