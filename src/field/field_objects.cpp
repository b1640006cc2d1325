#include "field/object_leaf.h"
#include "field/object_trap.h"
#include "platform/object/describe.h"

REGISTER_COMPONENT(ObjectLeaf);

void ObjectLeaf::describe(Describer<ObjectLeaf>& d) {
    d.op("callTouchCheck", &ObjectLeaf::callTouchCheck);
}
REGISTER_COMPONENT(ObjectTrap);

void ObjectTrap::describe(Describer<ObjectTrap>& d) {
    d.field("mObjTrapLife", &ObjectTrap::mObjTrapLife);
}
