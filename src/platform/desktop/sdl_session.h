#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/desktop/sdl_audio.h"
#include "platform/desktop/sdl_renderer.h"

// What both SDL backends hold (the desktop's here, the browser's): SDL with
// its picture and font libraries, the window, its renderer and the sound
// device, started and ended alike.
class SdlSession {
public:
    ~SdlSession() { close(); }

    // The hints both want (touches and the mouse kept apart, smooth
    // scaling), then SDL with `systems`.
    bool startSdl(Uint32 systems, std::string& error);
    // Pictures and fonts, once SDL runs.
    bool startLibraries(std::string& error);
    // A resizable high-density window; `what` names it in errors ("a window").
    bool openWindow(int x, int y, int width, int height, const std::string& what, std::string& error);
    // The window's renderer with SDL's `flags`; when that fails and
    // `softwareFallback`, SDL's software renderer, saying so; `what` names
    // the window in errors ("the window").
    bool openRenderer(Uint32 flags, bool softwareFallback, const std::string& what, std::string& error);
    // The sound device; without one the game plays silently and says so.
    void openAudio();
    // The renderer's size in pixels, else the given size.
    void outputSize(int otherwiseWidth, int otherwiseHeight, int& width, int& height) const;
    void close();

    SDL_Window* window = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    SdlAudio audio;
    bool audioOpen = false;

private:
    bool mStarted = false;
};
