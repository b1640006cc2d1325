#include "field/object_leaf.h"
#include "field/object_trap.h"
#include "platform/object/describe.h"

REGISTER_COMPONENT(ObjectLeaf);

void ObjectLeaf::describe(Describer<ObjectLeaf>& d) {
    DESCRIBE_OPS(d, callTouchCheck);
}
REGISTER_COMPONENT(ObjectTrap);

void ObjectTrap::describe(Describer<ObjectTrap>& d) {
    DESCRIBE_FIELDS(d, mObjTrapLife);
}
