#pragma once
#include <memory>
#include <string>

#include "platform/app/options.h"

class AudioDevice;
class Input;
class Renderer;
class WebClient;

// What happened outside the game since the last poll.
struct BackendEvents {
    bool quit = false;
    int focus = 0;  // +1 gained, -1 lost
    int pause = 0;  // +1 paused (hidden, minimised), -1 resumed
};

// The window, events, drawing, sound and web requests of one platform; the
// engine is handed one (src/platform/desktop/ has the desktop's). Game code
// never sees it.
class Backend {
public:
    virtual ~Backend() = default;
    virtual bool open(const Options& options, std::string& error) = 0;
    // Feeds touches and the mouse into `input` and reports the rest.
    virtual void pollEvents(Input& input, BackendEvents& events) = 0;
    // Headless backends make a software renderer the first time one is asked for.
    virtual Renderer* renderer() = 0;
    virtual AudioDevice* audio() = 0;
    virtual WebClient* web() = 0;
    virtual void outputSize(int& width, int& height) = 0;
    virtual double seconds() = 0;  // monotonic wall clock, for pacing desktop frames
    virtual bool openUrl(const std::string& url) = 0;
    virtual std::string userDataFolder() = 0;
    virtual void keepScreenOn(bool on) = 0;
    virtual void close() = 0;
};

// The platform's backend, for main to hand to the engine. Defined by the one
// backend folder the build compiles (src/platform/desktop/ on the desktop).
std::unique_ptr<Backend> makeBackend();
