#include "field/object_glass.h"

#include "platform/anim/skeleton_animation.h"

REGISTER_COMPONENT(ObjectGlass);

void ObjectGlass::start() {
    PlacedObject::start();
    inGlass = 1;
    isDead = false;
    mAni = getComponent<SkeletonAnimation>();
}
