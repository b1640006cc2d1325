#pragma once
#include "effects/eff_twinkle.h"

class Text;

// Twinkles its text, in the text's own colour, from its start until its
// object is destroyed.
class EffTwinkText : public EffTwinkle {
    COMPONENT(EffTwinkText)
public:
    Text* mText = nullptr;

protected:
    Graphic* lookUpGraphic() override;
    Graphic* graphic() const override;
};
