#pragma once
#include "field/placed_object.h"
#include "platform/scene/prefab.h"

// A trap on the field: tapping it costs a heart.
class ObjectTrap : public PlacedObject {
    COMPONENT(ObjectTrap)
public:
    Prefab mObjTrapLife;  // the heart-loss mark

};
