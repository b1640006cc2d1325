/*
 * Brings up SDL, its libraries, a window, a renderer and sound in separate steps, and takes them
 * down together in close. The steps that return false fill `error` and undo nothing themselves,
 * leaving that to close. Sound is the exception: its failure is only logged. SDL has to be started
 * first, and the window has to exist before its renderer.
 */
#include "platform/desktop/sdl_session.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include "platform/log.h"

bool SdlSession::startSdl(Uint32 systems, std::string& error) {
    // Touches must not also arrive as mouse events, nor the mouse as touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_Init(systems) != 0) {
        error = std::string("cannot start SDL: ") + SDL_GetError();
        return false;
    }
    mStarted = true;
    return true;
}

bool SdlSession::startLibraries(std::string& error) {
    IMG_Init(IMG_INIT_PNG);
    if (TTF_Init() != 0) {
        error = std::string("cannot start fonts: ") + TTF_GetError();
        return false;
    }
    return true;
}

bool SdlSession::openWindow(int x, int y, int width, int height, const std::string& what, std::string& error) {
    // With high DPI allowed, the window may hold more pixels than the width and height asked for
    // here, so outputSize prefers the renderer's own figures.
    window = SDL_CreateWindow("Swatter", x, y, width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) error = "cannot open " + what + ": " + SDL_GetError();
    return window != nullptr;
}

bool SdlSession::openRenderer(Uint32 flags, bool softwareFallback, const std::string& what, std::string& error) {
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
    if (!r && softwareFallback) {
        // Logged before the second attempt, which could overwrite SDL's error text.
        Log::line(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        error = "cannot draw in " + what + ": " + SDL_GetError();
        return false;
    }
    renderer = std::make_unique<SdlRenderer>(r, nullptr);
    return true;
}

void SdlSession::openAudio() {
    std::string why;
    audioOpen = audio.open(why);
    if (!audioOpen) Log::line("sound is off: " + why);
}

void SdlSession::outputSize(int otherwiseWidth, int otherwiseHeight, int& width, int& height) const {
    width = renderer ? renderer->width() : otherwiseWidth;
    height = renderer ? renderer->height() : otherwiseHeight;
}

void SdlSession::close() {
    // The renderer goes before the window it draws into, and both go before SDL_Quit, as does the
    // audio device. Each step clears its pointer or flag, so the destructor can call this again
    // after an explicit close.
    renderer.reset();
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
    if (audioOpen) audio.close();
    audioOpen = false;
    if (mStarted) {
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
    mStarted = false;
}
