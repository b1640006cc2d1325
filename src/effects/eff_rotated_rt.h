#pragma once
#include "platform/math.h"
#include "platform/object/component.h"

// Turns its rectangle on screen from mAngleBegin to mAngleEnd in mTimes,
// again and again from the start, from its start until its object is destroyed.
class EffRotatedRT : public Component {
    COMPONENT(EffRotatedRT)
public:
    RectTransform* mRT = nullptr;
    float mTimes = 0;       // seconds of one turn
    float mAngleBegin = 0;  // degrees, counter-clockwise on screen
    float mAngleEnd = 0;

    // Sets the rectangle's angle on screen (z of `position`), whatever its parents' turn.
    void RotatedRT(Vec3 position);

protected:
    void start() override;
};
