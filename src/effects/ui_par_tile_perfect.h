#pragma once
#include "platform/object/component.h"

// The perfect-streak effect of the lane levels: hidden from its creation
// until the combo grading shows it (the grading finds it by its tag
// "UIParTile", hidden or not).
class UIParTilePerfect : public Component {
    COMPONENT(UIParTilePerfect)
protected:
    void awake() override;
};
