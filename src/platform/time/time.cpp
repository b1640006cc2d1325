#include "platform/time/time.h"

namespace {
float gDelta = 0, gUnscaledDelta = 0, gScale = 1, gTime = 0, gUnscaledTime = 0;
int gFrames = 0;
}  // namespace

float Time::deltaTime() { return gDelta; }
float Time::unscaledDeltaTime() { return gUnscaledDelta; }
float Time::timeScale() { return gScale; }
void Time::setTimeScale(float scale) { gScale = scale < 0 ? 0 : scale; }
float Time::time() { return gTime; }
float Time::unscaledTime() { return gUnscaledTime; }
int Time::frameCount() { return gFrames; }

void Time::beginFrame(float unscaledSeconds) {
    gUnscaledDelta = unscaledSeconds;
    gDelta = unscaledSeconds * gScale;
    gTime += gDelta;
    gUnscaledTime += unscaledSeconds;
    ++gFrames;
}

void Time::reset() {
    gDelta = gUnscaledDelta = gTime = gUnscaledTime = 0;
    gScale = 1;
    gFrames = 0;
}
