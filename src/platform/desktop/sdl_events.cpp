/*
 * Translates one SDL event at a time into calls on the input and flags for the backend. Mouse
 * positions arrive in window points and finger positions as fractions of the window, so each kind
 * has its own conversion to renderer pixels. Focus and pause are set to 1 or -1, a later event
 * overwriting an earlier one, and fields an event does not concern are left alone.
 */
#include "platform/desktop/sdl_events.h"

#include "platform/app/backend.h"
#include "platform/desktop/sdl_renderer.h"
#include "platform/input/input.h"

namespace {

// Window points to renderer pixels (they differ on high-density screens).
Vec2 windowToPixels(const SdlEventSpace& space, int x, int y) {
    // Starting at 1 keeps the divisions below valid without a window. A 450-point-wide window over
    // 900 renderer pixels gives sx = 2, so x = 100 becomes 200.
    int ww = 1, wh = 1;
    if (space.window) SDL_GetWindowSize(space.window, &ww, &wh);
    const float sx = space.renderer ? static_cast<float>(space.renderer->width()) / ww : 1.0f;
    const float sy = space.renderer ? static_cast<float>(space.renderer->height()) / wh : 1.0f;
    return {x * sx, y * sy};
}

// Scales a 0..1 position: x = 0.5 on a 900-pixel-wide renderer gives 450. Without a renderer the
// size in `space` stands in.
Vec2 fingerToPixels(const SdlEventSpace& space, float x, float y) {
    int w = space.width, h = space.height;
    if (space.renderer) {
        w = space.renderer->width();
        h = space.renderer->height();
    }
    return {x * w, y * h};
}

}  // namespace

void handleSdlEvent(const SDL_Event& e, const SdlEventSpace& space, Input& input, BackendEvents& events) {
    switch (e.type) {
        case SDL_QUIT: events.quit = true; break;
        case SDL_APP_WILLENTERBACKGROUND: events.pause = 1; break;
        case SDL_APP_DIDENTERFOREGROUND: events.pause = -1; break;
        // Minimising pauses as going to the background does; losing focus alone only reports
        // focus.
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) events.focus = 1;
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) events.focus = -1;
            else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) events.pause = 1;
            else if (e.window.event == SDL_WINDOWEVENT_RESTORED) events.pause = -1;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can also report a touch as a mouse event; those are skipped so that one touch
            // does not act twice.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                input.mouseButton(e.type == SDL_MOUSEBUTTONDOWN, windowToPixels(space, e.button.x, e.button.y));
            break;
        case SDL_KEYDOWN:
            // A held key counts as one press.
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) input.keyDown(Key::Escape);
            else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) input.keyDown(Key::Enter);
            else if (e.key.keysym.sym == SDLK_SPACE) input.keyDown(Key::Space);
            break;
        case SDL_MOUSEWHEEL:
            // A flipped wheel reports the opposite sign, so it is negated back.
            input.wheel(static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) input.mouseMove(windowToPixels(space, e.motion.x, e.motion.y));
            break;
        // Finger 3 on touch device 2 gets id 2 * 65536 + 3 = 131075; the 15-bit device mask keeps
        // ids from going negative.
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The reverse case: touches SDL makes from the mouse, already handled as mouse events.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            // Finger ids are unique per device; fold the device in so two screens never collide.
            const int id = static_cast<int>((e.tfinger.fingerId & 0xffff) | ((e.tfinger.touchId & 0x7fff) << 16));
            const Vec2 p = fingerToPixels(space, e.tfinger.x, e.tfinger.y);
            if (e.type == SDL_FINGERDOWN) input.fingerDown(id, p);
            else if (e.type == SDL_FINGERMOTION) input.fingerMove(id, p);
            else input.fingerUp(id, p);
            break;
        }
        default: break;
    }
}
