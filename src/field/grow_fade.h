#pragma once
#include "platform/math.h"
#include "platform/object/component.h"

class Graphic;

// What a short-lived mark or pop-up shares: it grows from mScaleFrom to
// mScaleTo (updateAni, then scaleFinish), then fades white to clear
// (updateColor, then colorFinish), each tween mTimeAni long and easing out
// with a small overshoot. It ends after the fade, or once mTimeUpdate has
// run below 0, whichever comes first.
class GrowFade : public Component {
    COMPONENT(GrowFade)
public:
    RectTransform* mRT = nullptr;
    float mTimeUpdate = 0;  // seconds until it ends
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
    void startGrowing();
    // The graphic whose colour fades.
    virtual Graphic* fadingGraphic() const = 0;
    // Hides the pop-up for its pool or destroys the mark.
    virtual void end() = 0;
};
