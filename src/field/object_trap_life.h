#pragma once
#include "field/grow_fade.h"

class Image;

// The mark a tapped trap shows: it grows, fades, and goes after 1 s.
class ObjectTrapLife : public GrowFade {
    COMPONENT(ObjectTrapLife)
public:
    ObjectTrapLife() { mTimeUpdate = 1; }

    Image* mImg = nullptr;

protected:
    void start() override;
    Graphic* fadingGraphic() const override;
    void end() override;
};
