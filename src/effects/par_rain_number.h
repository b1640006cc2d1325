#pragma once
#include "effects/par_faller.h"

// A faller in world units with a random uniform scale, drawn after each
// fall's speed (at start and at each re-entry).
class ParRainNumber : public ParFaller {
    COMPONENT(ParRainNumber)
public:
    float mScaleMin = 0, mScaleMax = 0;

protected:
    Vec2 fallPosition() const override;
    void setFallPosition(Vec2 p) override;
    void drawFall() override;
};
