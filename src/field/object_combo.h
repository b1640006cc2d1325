#pragma once
#include "platform/object/component.h"

// Reads the player's taps on the field. The touch band between mY_Min and
// mY_Max (world y, both excluded) is set by the playing scene's loader.
class ObjectCombo : public Component {
    COMPONENT(ObjectCombo)
public:
    static ObjectCombo* mOC;
    static float mY_Max;
    static float mY_Min;

};
