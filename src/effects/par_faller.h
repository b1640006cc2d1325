#pragma once
#include "platform/math.h"
#include "platform/object/component.h"

// What the fallers share: a start at a random point of their box, then a
// fall at a random speed; below the floor mY_Min a new fall is drawn and the
// faller re-enters at the top, y = mY_Max exactly, at a random column.
// Subclasses say in which units the box and the speed are.
class ParFaller : public Component {
    COMPONENT(ParFaller)
public:
    float mSpeedMin = 0, mSpeedMax = 0;
    float mX_Min = 0, mX_Max = 0, mY_Min = 0, mY_Max = 0;
    float mSpeed = 0;

protected:
    void start() override;
    void update() override;
    virtual Vec2 fallPosition() const = 0;
    virtual void setFallPosition(Vec2 p) = 0;
    // Draws the speed of a fall; at start, and at each re-entry before the column.
    virtual void drawFall();
};
