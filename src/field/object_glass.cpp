#include "field/object_glass.h"

#include "platform/anim/skeleton_animation.h"
#include "platform/object/describe.h"
#include "platform/object/game_object.h"

REGISTER_COMPONENT(ObjectGlass);

void ObjectGlass::describe(Describer<ObjectGlass>& d) {
    DESCRIBE_FIELDS(d, inGlass, isDead, mAni);
}

void ObjectGlass::start() {
    PlacedObject::start();
    inGlass = 1;
    isDead = false;
    mAni = getComponent<SkeletonAnimation>();
}
