#pragma once
#include "effects/ui_par_timed.h"

// A particle whose image takes a wholly random colour, alpha too, at random intervals.
class UIParColor : public UIParTimed {
    COMPONENT(UIParColor)

protected:
    void runChange(Image& img) override;
};
