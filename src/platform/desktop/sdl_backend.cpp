#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/app/backend.h"
#include "platform/assets.h"
#include "platform/desktop/curl_web_client.h"
#include "platform/desktop/sdl_events.h"
#include "platform/desktop/sdl_session.h"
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
        if (!mSdl.startSdl(SDL_INIT_EVENTS | (mHeadless ? 0 : SDL_INIT_VIDEO), error)) return false;
        if (needsDisplay && showsNothing(SDL_GetCurrentVideoDriver())) {
            sayNoDisplay(error, "no display answered (" + displaysNamed() + ")");
            return false;
        }
        if (!mSdl.startLibraries(error)) return false;
        if (!mHeadless && !openWindow(error)) return false;
        // Headless runs stay silent without a device: nothing to decode, nothing to mix.
        if (!mHeadless) mSdl.openAudio();
        return true;
    }

    void pollEvents(Input& input, BackendEvents& events) override {
        SDL_Event e;
        const SdlEventSpace space{mSdl.window, mSdl.renderer.get(), mWidth, mHeight};
        while (SDL_PollEvent(&e)) handleSdlEvent(e, space, input, events);
    }

    WebClient* web() override { return &mWeb; }

    Renderer* renderer() override {
        if (!mSdl.renderer && mHeadless) {
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, mWidth, mHeight, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
            if (!r) {
                Log::line(std::string("cannot make a software renderer: ") + SDL_GetError());
                if (surface) SDL_FreeSurface(surface);
                return nullptr;
            }
            mSdl.renderer = std::make_unique<SdlRenderer>(r, surface);
        }
        return mSdl.renderer.get();
    }

    AudioDevice* audio() override { return mSdl.audioOpen ? &mSdl.audio : nullptr; }

    void outputSize(int& width, int& height) override { mSdl.outputSize(mWidth, mHeight, width, height); }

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

    void close() override { mSdl.close(); }

private:
    bool mHeadless = false;
    int mWidth = 450, mHeight = 800;
    SdlSession mSdl;
    CurlWebClient mWeb;

    bool openWindow(std::string& error) {
        if (!mSdl.openWindow(SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, mWidth, mHeight, "a window", error))
            return false;
        SDL_SetWindowMinimumSize(mSdl.window, 180, 320);
        setWindowIcon();
        return mSdl.openRenderer(SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC, true, "the window", error);
    }

    void setWindowIcon() {
        const std::string file = Assets::path("art/ui/app_icon.svg");
        SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
        if (!rw) return;
        if (SDL_Surface* icon = IMG_LoadSizedSVG_RW(rw, 64, 64)) {
            SDL_SetWindowIcon(mSdl.window, icon);
            SDL_FreeSurface(icon);
        }
        SDL_RWclose(rw);
    }
};

}  // namespace

std::unique_ptr<Backend> makeBackend() { return std::make_unique<SdlBackend>(); }
