#include "field/object_combo.h"

#include "platform/object/describe.h"

REGISTER_COMPONENT(ObjectCombo);

void ObjectCombo::describe(Describer<ObjectCombo>& d) {
    d.instance("mOC", &ObjectCombo::mOC);
    DESCRIBE_FIELDS(d, mY_Max, mY_Min);
}

ObjectCombo* ObjectCombo::mOC = nullptr;
float ObjectCombo::mY_Max = 0;
float ObjectCombo::mY_Min = 0;
