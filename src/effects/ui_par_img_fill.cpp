/*
 * Supplies the change that the base timer calls for: a new fill share drawn between mFillMin and
 * mFillMax.
 */
#include "effects/ui_par_img_fill.h"

#include "platform/object/describe.h"
#include "platform/random.h"
#include "platform/ui/image.h"

REGISTER_COMPONENT(UIParImgFill);

void UIParImgFill::describe(Describer<UIParImgFill>& d) { DESCRIBE_FIELDS(d, mFillMin, mFillMax); }

void UIParImgFill::runChange(Image& img) { img.setFillAmount(Random::range(mFillMin, mFillMax)); }
