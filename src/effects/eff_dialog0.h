#pragma once
#include "effects/eff_dialog.h"

// A dialog that drops in as EffDialog does, between positions of its own.
class EffDialog0 : public EffDialog {
    COMPONENT(EffDialog0)
public:
    Vec2 mPosDiaB;  // anchored position the drop starts at, and where the hidden dialog waits
    Vec2 mPosDiaE;  // anchored position it ends at

protected:
    Vec2 dropFrom() const override { return mPosDiaB; }
    Vec2 dropTo() const override { return mPosDiaE; }
};
