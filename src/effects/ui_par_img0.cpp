/*
 * The base start runs first because it looks up the rectangle and image that the colour, scale and
 * position are written to.
 */
#include "effects/ui_par_img0.h"

#include "platform/object/describe.h"
#include "platform/object/rect_transform.h"
#include "platform/random.h"

REGISTER_COMPONENT(UIParImg0);

void UIParImg0::describe(Describer<UIParImg0>& d) { DESCRIBE_FIELDS(d, mScaleMin, mScaleMax, mScale); }

void UIParImg0::start() {
    UIParPlaced::start();
    drawColor();
    mScale = Random::range(mScaleMin, mScaleMax);
    drawPosition();
    mRT->setLocalScale({mScale, mScale, 1});
}
