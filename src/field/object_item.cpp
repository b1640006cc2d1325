#include "field/object_item.h"

REGISTER_COMPONENT(ObjectItem);
