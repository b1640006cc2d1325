#pragma once
#include "effects/ui_par_placed.h"

// A still particle: placed once, when it starts, with a random colour, scale
// and position, and left so.
class UIParImg0 : public UIParPlaced {
    COMPONENT(UIParImg0)
public:
    float mScaleMin = 0, mScaleMax = 0;
    float mScale = 0;

    UIParImg0() { mTicks = false; }

protected:
    void start() override;
};
