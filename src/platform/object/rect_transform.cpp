/*
 * Computes rectangles and transforms from anchors, pivot and offsets, walking up the parents on
 * each call. Nothing is cached, so a change to an ancestor shows in the next query. Matrices map a
 * rectangle's own space, whose origin is its pivot, to the parent's space and on to the canvas;
 * the position setters run that path backwards and store only anchoredPosition.
 */
#include "platform/object/rect_transform.h"

#include "platform/object/describe.h"
#include "platform/canvas.h"
#include "platform/object/game_object.h"

REGISTER_COMPONENT(RectTransform);

void RectTransform::describe(Describer<RectTransform>& d) {
    DESCRIBE_FIELDS(d, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, localScale, localEulerAngles);
    DESCRIBE_OPS(d, setWorldPosition, worldPosition);
}

RectTransform* RectTransform::parentRect() const {
    GameObject* p = gameObject()->parent();
    return p ? &p->rect() : nullptr;
}

Vec2 RectTransform::parentSize() const {
    const RectTransform* p = parentRect();
    return p ? p->size() : Vec2{kCanvasWidth, kCanvasHeight};
}

Vec2 RectTransform::size() const {
    const Vec2 ps = parentSize();
    // In an 800-wide parent, anchors 0.25 to 0.75 span 400, and a sizeDelta of -20 leaves 380.
    // With equal anchors the size is just sizeDelta.
    return {ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x, ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Vec2 RectTransform::rectMin() const {
    const Vec2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y};
}

Vec2 RectTransform::rectMax() const {
    const Vec2 s = size();
    return {(1 - pivot.x) * s.x, (1 - pivot.y) * s.y};
}

Vec2 RectTransform::anchorReference() const {
    const RectTransform* p = parentRect();
    const Vec2 ps = parentSize();
    const Vec2 pmin = p ? p->rectMin() : Vec2{-kCanvasWidth * 0.5f, -kCanvasHeight * 0.5f};
    const Vec2 lo{pmin.x + anchorMin.x * ps.x, pmin.y + anchorMin.y * ps.y};
    const Vec2 hi{pmin.x + anchorMax.x * ps.x, pmin.y + anchorMax.y * ps.y};
    // Anchors 0.25 to 0.75 in an 800-wide parent with a centred pivot give -200 and 200; a pivot
    // of 0.5 then yields 0, a pivot of 0 yields -200.
    return {std::lerp(lo.x, hi.x, pivot.x), std::lerp(lo.y, hi.y, pivot.y)};
}

Affine RectTransform::localMatrix() const {
    return Affine::trs(anchorReference() + anchoredPosition, localEulerAngles.z, {localScale.x, localScale.y});
}

Affine RectTransform::canvasMatrix() const {
    const RectTransform* p = parentRect();
    return p ? p->canvasMatrix() * localMatrix() : localMatrix();
}

Vec2 RectTransform::canvasPosition() const { return canvasMatrix().apply({0, 0}); }

Vec3 RectTransform::worldPosition() const {
    const Vec2 w = canvasToWorld(canvasPosition());
    return {w.x, w.y, 0};
}

void RectTransform::setCanvasPosition(Vec2 canvas) {
    const RectTransform* p = parentRect();
    const Vec2 local = p ? p->canvasMatrix().inverse().apply(canvas) : canvas;
    // Undoes the sum in localMatrix. Own scale and rotation play no part, as they leave the pivot
    // in place.
    anchoredPosition = local - anchorReference();
}

void RectTransform::setWorldPosition(Vec3 world) { setCanvasPosition(worldToCanvas({world.x, world.y})); }
