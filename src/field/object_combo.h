#pragma once
#include "platform/object/describe.h"

// Reads the player's taps on the field. The touch band between mY_Min and
// mY_Max (world y, both excluded) is set by the playing scene's loader.
class ObjectCombo : public Component {
    COMPONENT(ObjectCombo)
public:
    static ObjectCombo* mOC;
    static float mY_Max;
    static float mY_Min;

    static void describe(Describer<ObjectCombo>& d) {
        d.instance("mOC", &ObjectCombo::mOC).field("mY_Max", &ObjectCombo::mY_Max).field("mY_Min", &ObjectCombo::mY_Min);
    }
};
