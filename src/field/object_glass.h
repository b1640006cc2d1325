#pragma once
#include "field/placed_object.h"

class SkeletonAnimation;

// A glass pane over the field: it swallows taps, cracks with each one and
// breaks on the fifth.
class ObjectGlass : public PlacedObject {
    COMPONENT(ObjectGlass)
public:
    int inGlass = 1;  // crack stage, 1 when intact
    bool isDead = false;
    SkeletonAnimation* mAni = nullptr;

    void callTouchCheck(Vec3 mPos);

protected:
    void start() override;
};
