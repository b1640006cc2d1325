#pragma once
#include "platform/math.h"
#include "platform/object/describe.h"
#include "platform/ui/rect_transform.h"

class RenderContext;

// Something drawn in its object's rectangle: pictures, text, animations.
// A graphic with raycastTarget catches taps for the buttons under it.
class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    Graphic() { mGraphic = true; }
    virtual void draw(RenderContext& context, const Affine& canvasMatrix) = 0;
    // Whether a canvas point lies inside the rectangle.
    bool containsCanvasPoint(Vec2 canvas) const;

    void setColor(Color c) { color = c; }
    Color getColor() const { return color; }

protected:
    template <class T>
    static void describeGraphic(Describer<T>& d) {
        d.field("color", &T::color)
            .field("raycastTarget", &T::raycastTarget)
            .op("setColor", &T::setColor)
            .op("getColor", &T::getColor);
    }
};
