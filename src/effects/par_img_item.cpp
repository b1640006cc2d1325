/*
 * Registers a marker component that has no fields to describe.
 */
#include "effects/par_img_item.h"

#include "platform/object/describe.h"

REGISTER_COMPONENT(ParImgItem);

void ParImgItem::describe(Describer<ParImgItem>&) {}
