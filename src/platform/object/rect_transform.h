#pragma once
#include "platform/math.h"
#include "platform/object/component.h"


// The rectangle of every object: anchors in the parent's rectangle, a pivot,
// an anchored position (the pivot's offset from the anchor point, canvas
// units, y up), a size, local scale and rotation (degrees about the screen
// axis, counter-clockwise). Roots sit in the canvas rectangle.
class RectTransform : public Component {
    COMPONENT(RectTransform)
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
    Vec3 localScale{1, 1, 1};
    Vec3 localEulerAngles;  // only z turns a flat rectangle

    RectTransform() { mTicks = false; }


    RectTransform* parentRect() const;
    Vec2 parentSize() const;
    // The rectangle's size once anchors are applied.
    Vec2 size() const;
    // The rectangle in its own space: from -pivot * size to (1 - pivot) * size.
    Vec2 rectMin() const;
    Vec2 rectMax() const;
    Affine localMatrix() const;
    // Own space to canvas space.
    Affine canvasMatrix() const;
    Vec2 canvasPosition() const;

    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 world);
    void setCanvasPosition(Vec2 canvas);
    float rotation() const { return localEulerAngles.z; }
    void setRotation(float degrees) { localEulerAngles.z = degrees; }
    void setLocalScale(Vec3 s) { localScale = s; }
    void setAnchoredPosition(Vec2 p) { anchoredPosition = p; }

private:
    Vec2 anchorReference() const;
};
