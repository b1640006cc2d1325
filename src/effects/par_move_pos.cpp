/*
 * Applies the shared fall to a rectangle's anchored position.
 */
#include "effects/par_move_pos.h"

#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/rect_transform.h"

REGISTER_COMPONENT(ParMovePos);

void ParMovePos::describe(Describer<ParMovePos>& d) { DESCRIBE_FIELDS(d, mRT); }

void ParMovePos::start() {
    // Set before the base start, which already places the particle through setFallPosition.
    mRT = &rect();
    ParFaller::start();
}

// Falls back to the object's own rectangle while mRT is still null.
RectTransform& ParMovePos::moved() const { return mRT ? *mRT : rect(); }

Vec2 ParMovePos::fallPosition() const { return moved().anchoredPosition; }

void ParMovePos::setFallPosition(Vec2 p) { moved().anchoredPosition = p; }
