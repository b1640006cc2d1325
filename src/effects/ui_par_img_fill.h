#pragma once
#include "effects/ui_par_timed.h"

// A particle whose image shows a random share of its picture (its fill
// amount) at random intervals; the image needs a fill method.
class UIParImgFill : public UIParTimed {
    COMPONENT(UIParImgFill)
public:
    float mFillMin = 0, mFillMax = 0;

protected:
    void runChange(Image& img) override;
};
