#pragma once
#include "field/placed_object.h"
#include "platform/scene/prefab.h"

// A trap on the field: tapping it costs a heart and shows a mark; the tap
// goes on to the bugs.
class ObjectTrap : public PlacedObject {
    COMPONENT(ObjectTrap)
public:
    Prefab mObjTrapLife;  // the heart-loss mark

    void callTouchCheck(Vec3 mPosTmp);
};
