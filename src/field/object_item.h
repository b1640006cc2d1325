#pragma once
#include "platform/object/component.h"

#include "platform/anim/skeleton_animation.h"

// A bug on the field: its kind, hit points, hit radius and score, set per
// kind by its template.
class ObjectItem : public Component {
    COMPONENT(ObjectItem)
public:
    float mRadius = 0.6f;  // world units; a tap hits when strictly closer
    int mBlood = 1;
    bool isDead = false;
    int inBug = 0;
    int varScore = 10;
    SkeletonAnimation* mSkeGra = nullptr;
    float mTimeDead = 1;
    bool isStart = false;
    bool isSubHeartPlayer = true;

};
