#pragma once
#include "effects/ui_par_timed.h"
#include "platform/math.h"

// A particle whose image takes a random colour between two, channel by
// channel, at random intervals.
class UIParColor0 : public UIParTimed {
    COMPONENT(UIParColor0)
public:
    Color mColorB, mColorE;

protected:
    void runChange(Image& img) override;
};
