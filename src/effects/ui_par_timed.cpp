/*
 * Counts frame time down and, at each expiry, hands the image to the derived change.
 */
#include "effects/ui_par_timed.h"

#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/random.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"

REGISTER_COMPONENT(UIParTimed);

void UIParTimed::describe(Describer<UIParTimed>& d) { DESCRIBE_FIELDS(d, mTimeMin, mTimeMax, mTimeUpdate, mImg); }

void UIParTimed::start() {
    mImg = getComponent<Image>();
    mTimeUpdate = 0.1f;
}

void UIParTimed::update() {
    mTimeUpdate -= Time::deltaTime();
    if (mTimeUpdate >= 0) return;
    // The new interval replaces the timer, so time overshot below zero is dropped, not carried
    // over.
    mTimeUpdate = Random::range(mTimeMin, mTimeMax);
    if (mImg) runChange(*mImg);
}
