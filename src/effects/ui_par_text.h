#pragma once
#include "platform/object/component.h"

class Text;

// A digit that counts down from 9 to 0, its speed drawn anew (an integer
// from mTimeScaleMin below mTimeScaleMax) each time it runs out.
class UIParText : public Component {
    COMPONENT(UIParText)
public:
    int mTimeScaleMin = 0, mTimeScaleMax = 0;
    int inTimeScale = 0;  // how many seconds of count go by in a second of game time
    float mTime = 0;      // the count; its whole part is the digit shown
    Text* mText = nullptr;

protected:
    void start() override;
    void update() override;
};
