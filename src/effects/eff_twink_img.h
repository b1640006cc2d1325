#pragma once
#include "effects/eff_twinkle.h"

class Image;

// Twinkles its image, in the image's own colour, from its start until its
// object is destroyed.
class EffTwinkImg : public EffTwinkle {
    COMPONENT(EffTwinkImg)
public:
    Image* mImg = nullptr;

protected:
    Graphic* lookUpGraphic() override;
    Graphic* graphic() const override;
};
