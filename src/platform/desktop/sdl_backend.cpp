#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/app/backend.h"
#include "platform/assets.h"
#include "platform/desktop/curl_web_client.h"
#include "platform/desktop/sdl_audio.h"
#include "platform/desktop/sdl_renderer.h"
#include "platform/input/input.h"
#include "platform/log.h"

namespace {

// Without a display SDL falls back on a video driver that shows nothing
// ("offscreen", or a dummy), and the game would run unseen and never end.
// So a window needs a display, unless SDL_VIDEODRIVER names a driver.
bool videoDriverLeftToSdl() {
    const char* named = std::getenv("SDL_VIDEODRIVER");
    return !named || !*named;
}

// "DISPLAY=:0, WAYLAND_DISPLAY=wayland-0": the displays the environment names.
std::string displaysNamed() {
    std::string out;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        if (!out.empty()) out += ", ";
        out += std::string(name) + "=" + value;
    }
    return out;
}

bool showsNothing(const char* driver) {
    const std::string d = driver ? driver : "";
    return d.empty() || d == "offscreen" || d == "dummy" || d == "evdev";
}

// Written in place: GCC 12 warns falsely of a string overflow when a long
// message is built apart and moved in.
void sayNoDisplay(std::string& error, const std::string& what) {
    error.assign(what);
    error.append("; to run without a window, use --headless with --script FILE (docs/console.md)");
}

// The desktop and headless backend on SDL2 (and libcurl for the web).
// Headless runs use SDL's dummy drivers: no window, a silent sound device,
// and a software renderer drawing into a surface when a screenshot is asked for.
class SdlBackend final : public Backend {
public:
    ~SdlBackend() override { close(); }

    bool open(const Options& options, std::string& error) override {
        mHeadless = options.headless;
        mWidth = options.width;
        mHeight = options.height;
        // Touches must not also arrive as mouse events, nor the mouse as touches.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
        if (mHeadless) {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
        }
        const bool needsDisplay = !mHeadless && videoDriverLeftToSdl();
        if (needsDisplay && displaysNamed().empty()) {
            sayNoDisplay(error, "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)");
            return false;
        }
        // Only what the game uses: joystick and haptic start-up can take seconds.
        const Uint32 systems = SDL_INIT_EVENTS | (mHeadless ? 0 : SDL_INIT_VIDEO);
        if (SDL_Init(systems) != 0) {
            error = std::string("cannot start SDL: ") + SDL_GetError();
            return false;
        }
        mSdl = true;
        if (needsDisplay && showsNothing(SDL_GetCurrentVideoDriver())) {
            sayNoDisplay(error, "no display answered (" + displaysNamed() + ")");
            return false;
        }
        IMG_Init(IMG_INIT_PNG);
        if (TTF_Init() != 0) {
            error = std::string("cannot start fonts: ") + TTF_GetError();
            return false;
        }
        if (!mHeadless && !openWindow(error)) return false;
        // Headless runs stay silent without a device: nothing to decode, nothing to mix.
        if (!mHeadless) {
            std::string why;
            mAudioOpen = mAudio.open(why);
            if (!mAudioOpen) Log::line("sound is off: " + why);
        }
        return true;
    }

    void pollEvents(Input& input, BackendEvents& events) override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e, input, events);
    }

    WebClient* web() override { return &mWeb; }

    Renderer* renderer() override {
        if (!mRenderer && mHeadless) {
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, mWidth, mHeight, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
            if (!r) {
                Log::line(std::string("cannot make a software renderer: ") + SDL_GetError());
                if (surface) SDL_FreeSurface(surface);
                return nullptr;
            }
            mRenderer = std::make_unique<SdlRenderer>(r, surface);
        }
        return mRenderer.get();
    }

    AudioDevice* audio() override { return mAudioOpen ? &mAudio : nullptr; }

    void outputSize(int& width, int& height) override {
        if (mRenderer) {
            width = mRenderer->width();
            height = mRenderer->height();
        } else {
            width = mWidth;
            height = mHeight;
        }
    }

    double seconds() override {
        return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
    }

    bool openUrl(const std::string& url) override {
        if (mHeadless) return true;  // tests must not start a browser
        return SDL_OpenURL(url.c_str()) == 0;
    }

    std::string userDataFolder() override {
        char* p = SDL_GetPrefPath("tav", "swatter");
        if (!p) return "./";
        std::string path = p;
        SDL_free(p);
        return path;
    }

    void keepScreenOn(bool on) override {
        if (mHeadless) return;
        if (on) SDL_DisableScreenSaver();
        else SDL_EnableScreenSaver();
    }

    void close() override {
        mRenderer.reset();
        if (mWindow) SDL_DestroyWindow(mWindow);
        mWindow = nullptr;
        if (mAudioOpen) mAudio.close();
        mAudioOpen = false;
        if (mSdl) {
            TTF_Quit();
            IMG_Quit();
            SDL_Quit();
        }
        mSdl = false;
    }

private:
    bool mHeadless = false, mSdl = false, mAudioOpen = false;
    int mWidth = 450, mHeight = 800;
    SDL_Window* mWindow = nullptr;
    std::unique_ptr<SdlRenderer> mRenderer;
    SdlAudio mAudio;
    CurlWebClient mWeb;

    bool openWindow(std::string& error) {
        mWindow = SDL_CreateWindow("Swatter", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, mWidth, mHeight,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!mWindow) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        SDL_SetWindowMinimumSize(mWindow, 180, 320);
        setWindowIcon();
        SDL_Renderer* r = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!r) {
            Log::line(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
            r = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!r) {
            error = std::string("cannot draw in the window: ") + SDL_GetError();
            return false;
        }
        mRenderer = std::make_unique<SdlRenderer>(r, nullptr);
        return true;
    }

    void setWindowIcon() {
        const std::string file = Assets::path("art/ui/app_icon.svg");
        SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
        if (!rw) return;
        if (SDL_Surface* icon = IMG_LoadSizedSVG_RW(rw, 64, 64)) {
            SDL_SetWindowIcon(mWindow, icon);
            SDL_FreeSurface(icon);
        }
        SDL_RWclose(rw);
    }

    // Window points to renderer pixels (they differ on high-density screens).
    Vec2 toPixels(int x, int y) const {
        int ww = 1, wh = 1;
        if (mWindow) SDL_GetWindowSize(mWindow, &ww, &wh);
        const float sx = mRenderer ? static_cast<float>(mRenderer->width()) / ww : 1.0f;
        const float sy = mRenderer ? static_cast<float>(mRenderer->height()) / wh : 1.0f;
        return {x * sx, y * sy};
    }

    Vec2 fingerPixels(float x, float y) const {
        int w = mWidth, h = mHeight;
        if (mRenderer) {
            w = mRenderer->width();
            h = mRenderer->height();
        }
        return {x * w, y * h};
    }

    void handle(const SDL_Event& e, Input& input, BackendEvents& events) {
        switch (e.type) {
            case SDL_QUIT: events.quit = true; break;
            case SDL_APP_WILLENTERBACKGROUND: events.pause = 1; break;
            case SDL_APP_DIDENTERFOREGROUND: events.pause = -1; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) events.focus = 1;
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) events.focus = -1;
                else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) events.pause = 1;
                else if (e.window.event == SDL_WINDOWEVENT_RESTORED) events.pause = -1;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    input.mouseButton(e.type == SDL_MOUSEBUTTONDOWN, toPixels(e.button.x, e.button.y));
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) input.keyDown(Key::Escape);
                else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) input.keyDown(Key::Enter);
                else if (e.key.keysym.sym == SDLK_SPACE) input.keyDown(Key::Space);
                break;
            case SDL_MOUSEWHEEL:
                input.wheel(static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) input.mouseMove(toPixels(e.motion.x, e.motion.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                // Finger ids are unique per device; fold the device in so two screens never collide.
                const int id = static_cast<int>((e.tfinger.fingerId & 0xffff) | ((e.tfinger.touchId & 0x7fff) << 16));
                const Vec2 p = fingerPixels(e.tfinger.x, e.tfinger.y);
                if (e.type == SDL_FINGERDOWN) input.fingerDown(id, p);
                else if (e.type == SDL_FINGERMOTION) input.fingerMove(id, p);
                else input.fingerUp(id, p);
                break;
            }
            default: break;
        }
    }
};

}  // namespace

std::unique_ptr<Backend> makeBackend() { return std::make_unique<SdlBackend>(); }
