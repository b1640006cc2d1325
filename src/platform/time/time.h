#pragma once

// The frame clock. Game time is the unscaled frame time times the global time
// scale; the engine advances it once per frame, never from the wall clock
// inside a frame, so runs repeat.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void setTimeScale(float scale);
    static float time();          // game seconds since start
    static float unscaledTime();  // real seconds since start
    static int frameCount();

    // Engine: begins a frame of the given real length.
    static void beginFrame(float unscaledSeconds);
    static void reset();
};
