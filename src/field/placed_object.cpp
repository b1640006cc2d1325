/*
 * Start moves the object to mPosBegin, so setBegin() must come earlier; taps are tested against
 * the current world position.
 */
#include "field/placed_object.h"

#include "platform/object/describe.h"
#include "platform/object/rect_transform.h"

REGISTER_COMPONENT(PlacedObject);

void PlacedObject::describe(Describer<PlacedObject>& d) {
    DESCRIBE_FIELDS(d, mRadius, mPosBegin, mRT);
    DESCRIBE_OPS(d, setBegin);
}

void PlacedObject::start() {
    mRT = &rect();
    mRT->anchoredPosition = mPosBegin;
}

bool PlacedObject::isWithinRadius(Vec3 mPos) const {
    const Vec3 at = rect().worldPosition();
    const float dx = mPos.x - at.x, dy = mPos.y - at.y;
    // Squares are compared to avoid a root: a radius of 0.5 accepts squared distances below 0.25.
    return dx * dx + dy * dy < mRadius * mRadius;
}
