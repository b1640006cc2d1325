#pragma once
#include "effects/eff_color_ping_pong.h"

// What the twinkles share: only the alpha of the graphic's own colour runs
// back and forth, between aMin and aMax.
class EffTwinkle : public EffColorPingPong {
    COMPONENT(EffTwinkle)
public:
    float aMin = 1;
    float aMax = 1;

protected:
    Color passFrom(Color own) const override;
    Color passTo(Color own) const override;
};
