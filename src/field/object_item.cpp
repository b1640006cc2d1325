#include "field/object_item.h"

#include "platform/object/describe.h"

REGISTER_COMPONENT(ObjectItem);

void ObjectItem::describe(Describer<ObjectItem>& d) {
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
