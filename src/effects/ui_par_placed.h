#pragma once
#include "platform/math.h"
#include "platform/object/component.h"

class Image;

// What the image particles share: the bounds of their random colour and of
// their random position (anchored, layout units), and the rectangle and
// image they change, looked up when they start.
class UIParPlaced : public Component {
    COMPONENT(UIParPlaced)
public:
    Color mColorB, mColorE;
    float mXMin = 0, mXMax = 0, mYMin = 0, mYMax = 0;
    RectTransform* mRT = nullptr;
    Image* mImg = nullptr;

protected:
    UIParPlaced() = default;  // only as a particle's base
    void start() override;
    // The image's colour, channel by channel between mColorB and mColorE.
    void drawColor();
    // x, then y, within the box.
    void drawPosition();
};
