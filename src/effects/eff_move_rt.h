#pragma once
#include "platform/math.h"
#include "platform/object/component.h"

// Slides its rectangle from mPosB to mPosE at mSpeed, again and again from
// the start, from its start until its object is destroyed.
class EffMoveRT : public Component {
    COMPONENT(EffMoveRT)
public:
    float mSpeed = 0;  // layout units a second
    Vec2 mPosB;        // anchored positions of the slide
    Vec2 mPosE;
    RectTransform* mRT = nullptr;

    void moveRT(Vec2 position);

protected:
    void start() override;
};
