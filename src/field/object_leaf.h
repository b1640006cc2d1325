#pragma once
#include "field/placed_object.h"

// A leaf lies on the field and swallows every tap that lands on it.
class ObjectLeaf : public PlacedObject {
    COMPONENT(ObjectLeaf)
public:
    bool callTouchCheck(Vec3 mPos) const { return isWithinRadius(mPos); }
};
