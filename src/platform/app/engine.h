#pragma once
#include <memory>
#include <string>

#include "platform/app/backend.h"
#include "platform/app/options.h"
#include "platform/scene/world.h"

class Console;

// The game loop: one frame is input, starts, updates, delayed calls and
// routines, tweens, after-all updates, then destruction and any scene load.
class Engine {
public:
    explicit Engine(Options options);
    ~Engine();

    static Engine* current();

    // Opens the backend and the store and loads the first scene.
    bool start(const std::string& firstScene, std::string& error);
    // One frame; desktop runs also poll events, draw and present.
    void frame();
    void render();
    bool screenshot(const std::string& file);
    // Runs until quit, feeding console lines when a script is given.
    int run(Console* console);
    // Saves the store and closes everything; safe to call twice.
    void shutdown();

    void requestQuit() { mQuit = true; }
    bool quitRequested() const { return mQuit; }
    const Options& options() const { return mOptions; }
    Backend& backend() { return *mBackend; }
    World& world() { return mWorld; }

private:
    Options mOptions;
    std::unique_ptr<Backend> mBackend;
    World mWorld;
    bool mStarted = false, mQuit = false, mPaused = false;
    double mLastFrame = 0;

    void pumpEvents();
    void step(float seconds);
};
