/*
 * Finds the rectangle and image at start, then lets a derived particle draw a colour and position
 * into them.
 */
#include "effects/ui_par_placed.h"

#include "effects/par_draws.h"
#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/rect_transform.h"
#include "platform/ui/image.h"

REGISTER_COMPONENT(UIParPlaced);

void UIParPlaced::describe(Describer<UIParPlaced>& d) {
    DESCRIBE_FIELDS(d, mColorB, mColorE, mXMin, mXMax, mYMin, mYMax, mRT, mImg);
}

void UIParPlaced::start() {
    mRT = &rect();
    mImg = getComponent<Image>();
}

void UIParPlaced::drawColor() {
    const Color color = parDrawColor(mColorB, mColorE);
    // The colour is drawn before this test, so a missing image does not alter the sequence of
    // draws.
    if (mImg) mImg->color = color;
}

void UIParPlaced::drawPosition() {
    const Vec2 pos = parDrawPoint(mXMin, mXMax, mYMin, mYMax);
    if (mRT) mRT->anchoredPosition = pos;
}
