/*
 * Advances scaled and unscaled time together each frame; a negative scale becomes 0, which stops
 * game time.
 */
#include "platform/time/time.h"

void Time::setTimeScale(float scale) { clock().mScale = scale < 0 ? 0 : scale; }

void Time::beginFrame(float unscaledSeconds) {
    mUnscaledDelta = unscaledSeconds;
    mDelta = unscaledSeconds * mScale;
    mTime += mDelta;
    mUnscaledTime += unscaledSeconds;
    ++mFrames;
}
