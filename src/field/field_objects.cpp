#include "field/object_leaf.h"
#include "field/object_trap.h"

REGISTER_COMPONENT(ObjectLeaf);
REGISTER_COMPONENT(ObjectTrap);
