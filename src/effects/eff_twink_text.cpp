/*
 * Supplies the text for the inherited twinkle; without a Text, mText is null and the steps have no
 * effect.
 */
#include "effects/eff_twink_text.h"

#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/ui/text.h"

REGISTER_COMPONENT(EffTwinkText);

void EffTwinkText::describe(Describer<EffTwinkText>& d) { DESCRIBE_FIELDS(d, mText); }

Graphic* EffTwinkText::lookUpGraphic() { return mText = getComponent<Text>(); }

Graphic* EffTwinkText::graphic() const { return mText; }
