/*
 * Recolours the image with each channel drawn between those of mColorB and mColorE.
 */
#include "effects/ui_par_color0.h"

#include "effects/par_draws.h"
#include "platform/object/describe.h"
#include "platform/ui/image.h"

REGISTER_COMPONENT(UIParColor0);

void UIParColor0::describe(Describer<UIParColor0>& d) { DESCRIBE_FIELDS(d, mColorB, mColorE); }

void UIParColor0::runChange(Image& img) { img.color = parDrawColor(mColorB, mColorE); }
