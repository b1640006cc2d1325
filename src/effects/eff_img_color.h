#pragma once
#include "effects/eff_color_ping_pong.h"

class Image;

// Pulses its image's colour between mColorB and mColorE, back and forth,
// from its start until its object is destroyed.
class EffImgColor : public EffColorPingPong {
    COMPONENT(EffImgColor)
public:
    Image* mImg = nullptr;
    Color mColorB;
    Color mColorE;

protected:
    Graphic* lookUpGraphic() override;
    Graphic* graphic() const override;
    Color passFrom(Color) const override { return mColorB; }
    Color passTo(Color) const override { return mColorE; }
};
