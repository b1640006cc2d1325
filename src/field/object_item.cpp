#include "field/object_item.h"

#include "platform/object/describe.h"

REGISTER_COMPONENT(ObjectItem);

void ObjectItem::describe(Describer<ObjectItem>& d) {
    DESCRIBE_FIELDS(d, mRadius, mBlood, isDead, inBug, varScore, mSkeGra, mTimeDead, isStart, isSubHeartPlayer);
}
