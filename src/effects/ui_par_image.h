#pragma once
#include "effects/ui_par_placed.h"

// A spinning particle that shrinks away and reappears elsewhere: each
// respawn draws a colour, a scale, a shrink speed, a position in a box, an
// angle and a spin speed. The optional grow phase (isScaleTo) first grows
// the particle to mScaleTo; respawns never turn it on.
class UIParImage : public UIParPlaced {
    COMPONENT(UIParImage)
public:
    float mScaleBMin = 0, mScaleBMax = 0;
    float mScaleSpeedMin = 0, mScaleSpeedMax = 0;
    int mAngleB = 0, mAngleE = 0;  // degrees, the upper bound never drawn
    float mSpeedAngleB = 0, mSpeedAngleE = 0;
    float mScaleEMin = 0, mScaleEMax = 0;
    float mScaleTo = 0;
    bool isScaleTo = false;
    float mScale = 0, mScaleSpeed = 0, mAngleS = 0, mSpeedAngle = 0;

    // Draws the particle anew; the scale shows from the next frame.
    void resetPar();

protected:
    void start() override;
    void update() override;

private:
    // The rotation about the screen axis in world space, whatever the parents' turn.
    void setWorldTurn(float degrees);
};
