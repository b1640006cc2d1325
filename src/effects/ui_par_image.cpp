/*
 * Animates a spinning, shrinking particle. resetPar draws all its values, and update then advances
 * angle and scale each frame until the scale reaches zero, when resetPar runs again. Angles are
 * kept in world terms and turned into local ones by setWorldTurn.
 */
#include "effects/ui_par_image.h"

#include <cmath>

#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/rect_transform.h"
#include "platform/random.h"
#include "platform/time/time.h"

REGISTER_COMPONENT(UIParImage);

void UIParImage::describe(Describer<UIParImage>& d) {
    DESCRIBE_FIELDS(d, mScaleBMin, mScaleBMax, mScaleSpeedMin, mScaleSpeedMax, mAngleB, mAngleE, mSpeedAngleB,
                    mSpeedAngleE, mScaleEMin, mScaleEMax, mScaleTo, isScaleTo, mScale, mScaleSpeed, mAngleS,
                    mSpeedAngle);
    DESCRIBE_OPS(d, resetPar);
}

void UIParImage::start() {
    UIParPlaced::start();
    resetPar();
}

void UIParImage::resetPar() {
    // The draws below follow a fixed order; moving one changes the numbers the others get from a
    // seeded run.
    drawColor();
    mScale = Random::range(mScaleBMin, mScaleBMax);
    mScaleSpeed = Random::range(mScaleSpeedMin, mScaleSpeedMax);
    mScaleTo = Random::range(mScaleEMin, mScaleEMax);
    drawPosition();
    mAngleS = static_cast<float>(Random::range(mAngleB, mAngleE));
    mSpeedAngle = Random::range(mSpeedAngleB, mSpeedAngleE);
    setWorldTurn(mAngleS);
}

void UIParImage::update() {
    if (!mRT) return;
    const float dt = Time::deltaTime();
    mAngleS += dt * mSpeedAngle;
    setWorldTurn(mAngleS);
    if (isScaleTo) {
        mScale += dt * mScaleSpeed;
        if (mScale > mScaleTo) isScaleTo = false;
    } else {
        // From scale 1 at speed 0.5 the particle is gone after 2 s.
        mScale -= dt * mScaleSpeed;
    }
    // Tested before the scale is applied, so a zero or negative scale is not shown.
    if (mScale <= 0) {
        resetPar();
        return;
    }
    mRT->setLocalScale({mScale, mScale, 1});
}

void UIParImage::setWorldTurn(float degrees) {
    if (!mRT) return;
    const RectTransform* parent = mRT->parentRect();
    float parentTurn = 0;
    if (parent) {
        const Affine m = parent->canvasMatrix();
        // Recovers the parents' turn from the matrix, in degrees (57.29578 is 180 / pi). With a =
        // 0 and b = 1 it is 90, so a world angle of 120 becomes a local 30.
        if (m.b != 0 || m.a < 0) parentTurn = std::atan2(m.b, m.a) * 57.29578f;
    }
    mRT->setRotation(degrees - parentTurn);
}
