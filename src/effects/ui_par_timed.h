#pragma once
#include "platform/object/component.h"

class Image;

// What the flickering particles share: a first change a tenth of a second
// after start, then one change of the image after each random interval
// between mTimeMin and mTimeMax (the interval is drawn first).
class UIParTimed : public Component {
    COMPONENT(UIParTimed)
public:
    float mTimeMin = 0, mTimeMax = 0;
    float mTimeUpdate = 0;
    Image* mImg = nullptr;

protected:
    void start() override;
    void update() override;
    // Changes the image once; it is there when called.
    virtual void runChange(Image& img) = 0;
};
