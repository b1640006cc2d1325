#include "field/placed_object.h"

void PlacedObject::start() {
    mRT = &rect();
    mRT->anchoredPosition = mPosBegin;
}

bool PlacedObject::isWithinRadius(Vec3 mPos) const {
    const Vec3 at = rect().worldPosition();
    const float dx = mPos.x - at.x, dy = mPos.y - at.y;
    return dx * dx + dy * dy < mRadius * mRadius;
}
