#pragma once
#include "platform/math.h"
#include "platform/object/component.h"

class Image;

// The mark a tapped trap shows: it grows, fades, and hides after 1 s.
class ObjectTrapLife : public Component {
    COMPONENT(ObjectTrapLife)
public:
    Image* mImg = nullptr;
    RectTransform* mRT = nullptr;
    float mTimeUpdate = 1;
    float mScaleFrom = 0.01f;
    float mScaleTo = 1;
    float mTimeAni = 0.5f;

    void updateAni(Vec3 mP);
    void updateColor(Color mC);
    void scaleFinish();
    void colorFinish();

protected:
    void start() override;
    void update() override;
};
