/*
 * Gives the colour pulse two ends that differ only in alpha, keeping the graphic's starting red,
 * green and blue.
 */
#include "effects/eff_twinkle.h"

#include "platform/object/describe.h"

REGISTER_COMPONENT(EffTwinkle);

void EffTwinkle::describe(Describer<EffTwinkle>& d) { DESCRIBE_FIELDS(d, aMin, aMax); }

Color EffTwinkle::passFrom(Color own) const { return {own.r, own.g, own.b, aMin}; }

Color EffTwinkle::passTo(Color own) const { return {own.r, own.g, own.b, aMax}; }
