#pragma once
#include "field/placed_object.h"

#include "platform/anim/skeleton_animation.h"

// A glass pane over the field: it swallows taps and cracks with each one.
class ObjectGlass : public PlacedObject {
    COMPONENT(ObjectGlass)
public:
    int inGlass = 1;  // crack stage, 1 when intact
    bool isDead = false;
    SkeletonAnimation* mAni = nullptr;

protected:
    void start() override;
};
