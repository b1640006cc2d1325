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
    static float time() { return clock().mTime; }                  // game seconds since start
    static float unscaledTime() { return clock().mUnscaledTime; }  // real seconds since start
    static int frameCount() { return clock().mFrames; }

    // Engine: begins a frame of the given real length.
    void beginFrame(float unscaledSeconds);

private:
    float mDelta = 0, mUnscaledDelta = 0, mScale = 1, mTime = 0, mUnscaledTime = 0;
    int mFrames = 0;

    static Time& clock() { return currentService<Time>(); }
};
