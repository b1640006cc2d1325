#pragma once
#include <SDL.h>

struct BackendEvents;
class Input;
class SdlRenderer;

// Where SDL's events land: the window (null headless) and its renderer, and
// the size to assume while there is no renderer.
struct SdlEventSpace {
    SDL_Window* window = nullptr;
    const SdlRenderer* renderer = nullptr;
    int width = 450, height = 800;
};

// Turns one SDL event into touches, mouse, wheel and keys for `input`, and
// quit, focus and pause into `events`. Shared by every backend on SDL.
void handleSdlEvent(const SDL_Event& e, const SdlEventSpace& space, Input& input, BackendEvents& events);
