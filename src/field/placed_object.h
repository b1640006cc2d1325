#pragma once
#include "platform/math.h"
#include "platform/object/component.h"

// What leaves, glass panes and traps share: a hit radius and the start
// position the level script gives them, taken when they first become active.
class PlacedObject : public Component {
    COMPONENT(PlacedObject)
public:
    float mRadius = 0.5f;  // world units; a tap hits when strictly closer
    Vec2 mPosBegin;        // anchored start position from the level script
    RectTransform* mRT = nullptr;

    void setBegin(Vec2 mPosX) { mPosBegin = mPosX; }
    // Strictly inside the radius around the object's world position (x and y only).
    bool isWithinRadius(Vec3 mPos) const;

protected:
    void start() override;
};
