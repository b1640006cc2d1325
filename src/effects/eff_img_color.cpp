/*
 * Supplies the image for the inherited colour pulse; without an Image, mImg is null and the pulse
 * changes nothing.
 */
#include "effects/eff_img_color.h"

#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/ui/image.h"

REGISTER_COMPONENT(EffImgColor);

void EffImgColor::describe(Describer<EffImgColor>& d) { DESCRIBE_FIELDS(d, mImg, mColorB, mColorE); }

Graphic* EffImgColor::lookUpGraphic() { return mImg = getComponent<Image>(); }

Graphic* EffImgColor::graphic() const { return mImg; }
