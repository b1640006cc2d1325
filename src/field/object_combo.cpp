#include "field/object_combo.h"

REGISTER_COMPONENT(ObjectCombo);

ObjectCombo* ObjectCombo::mOC = nullptr;
float ObjectCombo::mY_Max = 0;
float ObjectCombo::mY_Min = 0;
