/*
 * Runs a two-stage tween, grow and then fade, in which the completion call of one stage starts the
 * next. A countdown in update runs beside it and can end the object first. Both routes finish in
 * end, which the derived class supplies.
 */
#include "field/grow_fade.h"

#include "platform/object/describe.h"
#include "platform/object/rect_transform.h"
#include "platform/time/time.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"

REGISTER_COMPONENT(GrowFade);

void GrowFade::describe(Describer<GrowFade>& d) {
    DESCRIBE_FIELDS(d, mRT, mTimeUpdate, mScaleFrom, mScaleTo, mTimeAni);
    DESCRIBE_OPS(d, updateAni, updateColor, scaleFinish, colorFinish);
}

namespace {

// One pass of the grow or the fade: no loop, easing out with an overshoot.
void startGrowFadePass(GrowFade* owner, TweenValue from, TweenValue to, const char* onUpdate, const char* onComplete) {
    TweenParams params;
    params.from = from;
    params.to = to;
    params.duration = owner->mTimeAni;
    params.ease = Ease::OutBack;
    // The callbacks go by name, so a renamed method needs its string here and its entry in
    // describe changed too.
    params.onUpdate = onUpdate;
    params.onComplete = onComplete;
    Tweener::main().start(owner, params);
}

}  // namespace

void GrowFade::start() {
    mTimeAni = 0.5f;
    mScaleFrom = 0.01f;
    mScaleTo = 1;
    mRT = &rect();
}

void GrowFade::update() {
    mTimeUpdate -= Time::deltaTime();
    // The countdown is not reset here, so end is called again on each later update until it stops
    // the updates or sets a new time.
    if (mTimeUpdate < 0) end();
}

void GrowFade::startGrowing() {
    startGrowFadePass(this, Vec3{mScaleFrom, mScaleFrom, 1}, Vec3{mScaleTo, mScaleTo, 1}, "updateAni", "scaleFinish");
}

void GrowFade::updateAni(Vec3 mP) { rect().localScale = mP; }

void GrowFade::updateColor(Color mC) {
    if (Graphic* g = fadingGraphic()) g->color = mC;
}

void GrowFade::scaleFinish() {
    startGrowFadePass(this, Color{1, 1, 1, 1}, Color{1, 1, 1, 0}, "updateColor", "colorFinish");
}

void GrowFade::colorFinish() { end(); }
