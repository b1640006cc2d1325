#pragma once
#include <memory>
#include <string>

#include "platform/app/backend.h"
#include "platform/app/frame_pacer.h"
#include "platform/app/frame_time_log.h"
#include "platform/app/options.h"
#include "platform/object/world.h"

// The game loop around one world. A frame is: the clock, input, button
// presses, starts, updates, delayed calls and routines, tweens, after-all
// updates, then destruction and any scene load (docs/engine.md). The game,
// the tests and the benchmarks all run it through step().
class Engine {
public:
    // The backend (window, drawing, sound, web) may be left out: then nothing
    // is drawn, heard or polled, as in tests and benchmarks of the simulation.
    explicit Engine(Options options, std::unique_ptr<Backend> backend = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* current();

    // Opens the store and the backend and loads the first scene.
    bool start(const std::string& firstScene, std::string& error);
    // Start stopped because the store path names something that is no store
    // of this game (left untouched); the game then exits with status 2.
    bool storeRefused() const { return mStoreRefused; }
    // One frame of the simulation, `seconds` long.
    void step(float seconds);
    // One frame as the game runs it: headless, a step of the fixed --dt; in a
    // window, a step of the measured time, then drawing and pacing.
    void frame();
    // Draws the world and, in a window, presents it.
    void render();
    bool screenshot(const std::string& file);
    // Runs frames until quit, then shuts down.
    int run();
    // Saves the store and closes everything; safe to call twice.
    void shutdown();

    // Records each frame's times into a CSV file from now on (FrameTimeLog);
    // a second call starts a new file. stopFrameTimes writes out the rest.
    bool recordFrameTimes(const std::string& file, std::string& error);
    bool stopFrameTimes() { return mFrameTimes.stop(); }

    void requestQuit() { mQuit = true; }
    bool quitRequested() const;
    const Options& options() const { return mOptions; }
    Backend* backend() { return mBackend.get(); }
    World& world() { return mWorld; }

private:
    Options mOptions;
    std::unique_ptr<Backend> mBackend;
    World mWorld;
    bool mStarted = false, mQuit = false, mPaused = false, mStoreRefused = false;
    bool mPresented = false;  // a frame has been drawn for the window
    double mLastFrame = 0;
    FramePacer mPacer;
    FrameTimeLog mFrameTimes;

    void pumpEvents();
    // Draws the world without presenting it; the renderer drawn with, or null
    // when there is nothing new to present (a scene waiting for its pictures,
    // unless `always`).
    Renderer* draw(bool always = false);
    // Sleeps as the pacer says after a frame that began at `frameBegan`
    // (backend seconds); `vsync`: the renderer's present waits for the display.
    void pace(double frameBegan, bool vsync);
};
