#pragma once
#include "platform/object/describe.h"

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

    static void describe(Describer<ObjectItem>& d) {
        d.field("mRadius", &ObjectItem::mRadius)
            .field("mBlood", &ObjectItem::mBlood)
            .field("isDead", &ObjectItem::isDead)
            .field("inBug", &ObjectItem::inBug)
            .field("varScore", &ObjectItem::varScore)
            .field("mSkeGra", &ObjectItem::mSkeGra)
            .field("mTimeDead", &ObjectItem::mTimeDead)
            .field("isStart", &ObjectItem::isStart)
            .field("isSubHeartPlayer", &ObjectItem::isSubHeartPlayer);
    }
};
