#pragma once
#include "platform/object/world_service.h"

// The frame clock of the current world. Game time is the unscaled frame time
// times the global time scale; the engine advances it once per frame, never
// from the wall clock inside a frame, so runs repeat.
class Time : public WorldService {
public:
    static float deltaTime() { return clock().mDelta; }
    static float unscaledDeltaTime() { return clock().mUnscaledDelta; }
    static float timeScale() { return clock().mScale; }
    static void setTimeScale(float scale);
    // Seconds since start. Summed in double precision: after half an hour of
    // 1/60 s frames a float sum would be seconds off.
    static float time() { return static_cast<float>(clock().mTime); }
    static float unscaledTime() { return static_cast<float>(clock().mUnscaledTime); }
    static int frameCount() { return clock().mFrames; }

    // Engine: begins a frame of the given real length.
    void beginFrame(float unscaledSeconds);

private:
    float mDelta = 0, mUnscaledDelta = 0, mScale = 1;
    double mTime = 0, mUnscaledTime = 0;
    int mFrames = 0;

    static Time& clock() { return currentService<Time>(); }
};
