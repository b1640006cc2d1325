/*
 * Supplies the image for the inherited twinkle; without an Image, mImg is null and nothing is
 * drawn differently.
 */
#include "effects/eff_twink_img.h"

#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/ui/image.h"

REGISTER_COMPONENT(EffTwinkImg);

void EffTwinkImg::describe(Describer<EffTwinkImg>& d) { DESCRIBE_FIELDS(d, mImg); }

Graphic* EffTwinkImg::lookUpGraphic() { return mImg = getComponent<Image>(); }

Graphic* EffTwinkImg::graphic() const { return mImg; }
