#pragma once
#include "platform/object/describe.h"
#include "platform/ui/rect_transform.h"

// What leaves, glass panes and traps share: a hit radius and the start
// position the level script gives them, taken when they first become active.
class PlacedObject : public Component {
public:
    float mRadius = 0.5f;  // world units; a tap hits when strictly closer
    Vec2 mPosBegin;        // anchored start position from the level script
    RectTransform* mRT = nullptr;

    void setBegin(Vec2 mPosX) { mPosBegin = mPosX; }
    // Strictly inside the radius around the object's world position (x and y only).
    bool isWithinRadius(Vec3 mPos) const;

protected:
    template <class T>
    static void describePlaced(Describer<T>& d) {
        d.field("mRadius", &T::mRadius).field("mPosBegin", &T::mPosBegin).field("mRT", &T::mRT).op("setBegin", &T::setBegin);
    }
    void start() override;
};
