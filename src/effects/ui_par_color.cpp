/*
 * Recolours the image with each of the four channels drawn between 0 and 1.
 */
#include "effects/ui_par_color.h"

#include "effects/par_draws.h"
#include "platform/object/describe.h"
#include "platform/ui/image.h"

REGISTER_COMPONENT(UIParColor);

void UIParColor::describe(Describer<UIParColor>&) {}

void UIParColor::runChange(Image& img) { img.color = parDrawColor(Color{0, 0, 0, 0}, Color{1, 1, 1, 1}); }
