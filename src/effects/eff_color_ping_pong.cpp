/*
 * Starts one endless tween between two colours that the subclass supplies, and passes each step on
 * to the subclass's graphic.
 */
#include "effects/eff_color_ping_pong.h"

#include "effects/eff_tween.h"
#include "platform/object/describe.h"
#include "platform/ui/graphic.h"

REGISTER_COMPONENT(EffColorPingPong);

void EffColorPingPong::describe(Describer<EffColorPingPong>& d) {
    DESCRIBE_FIELDS(d, mTimeUpdate);
    DESCRIBE_OPS(d, UpdateColor);
}

void EffColorPingPong::start() {
    // The look-up comes first because the ends of the pass may depend on the graphic's own colour.
    const Graphic* g = lookUpGraphic();
    const Color own = g ? g->color : Color{};
    TweenParams pulse = endlessTween(passFrom(own), passTo(own), LoopType::PingPong, "UpdateColor");
    pulse.duration = mTimeUpdate;
    Tweener::main().start(this, pulse);
}

void EffColorPingPong::UpdateColor(Color newColor) {
    if (Graphic* g = graphic()) g->setColor(newColor);
}
