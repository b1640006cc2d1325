/*
 * Moves a clock over keys sorted by time and writes the interpolated scale and alpha to the object
 * until the last key is reached, then stops for good. awake stores the image's alpha and shows the
 * first pose; update advances, poses and ends.
 */
#include "platform/anim/image_animation.h"

#include <cmath>

#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/rect_transform.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"

REGISTER_RECORD(ImageKey);

void ImageKey::describe(Describer<ImageKey>& d) { DESCRIBE_FIELDS(d, t, scale, alpha); }

REGISTER_COMPONENT(ImageAnimation);

void ImageAnimation::describe(Describer<ImageAnimation>& d) {
    DESCRIBE_FIELDS(d, keys, timeScale, disableImageAtEnd, mTime, mDone);
    DESCRIBE_OPS(d, isComplete);
}

void ImageAnimation::awake() {
    mImage = getComponent<Image>();
    // Read before the first pose writes color.a; poses multiply this stored value, so alphas do
    // not build up.
    if (mImage) mAlpha = mImage->color.a;
    pose();
}

void ImageAnimation::update() {
    if (mDone) return;
    mTime += Time::deltaTime() * timeScale;
    pose();
    // Without keys it is done at the first update.
    if (!keys.empty() && mTime < keys.back().t) return;
    mDone = true;
    if (disableImageAtEnd && mImage) mImage->setEnabled(false);
}

void ImageAnimation::pose() {
    if (keys.empty()) return;
    ImageKey p = keys.back();
    if (mTime <= keys.front().t) p = keys.front();
    else
        for (size_t i = 1; i < keys.size(); ++i)
            if (mTime <= keys[i].t) {
                const ImageKey& a = keys[i - 1];
                const ImageKey& b = keys[i];
                // With keys at 0 and 2 seconds and scales 1 and 2, time 0.5 gives k 0.25 and scale
                // 1.25.
                const float k = b.t > a.t ? (mTime - a.t) / (b.t - a.t) : 1;
                p = {mTime, std::lerp(a.scale, b.scale, k), std::lerp(a.alpha, b.alpha, k)};
                break;
            }
    rect().localScale = {p.scale, p.scale, 1};
    if (mImage) mImage->color.a = mAlpha * p.alpha;
}
