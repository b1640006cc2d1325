#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/app/backend.h"
#include "platform/desktop/sdl_audio.h"
#include "platform/desktop/sdl_events.h"
#include "platform/desktop/sdl_renderer.h"
#include "platform/log.h"
#include "platform/web/web_request.h"

namespace {

// The page's canvas, which the page sizes (a portrait box fitted to the window).
constexpr const char* kCanvas = "#canvas";
// Where the store lives in the browser's file system.
constexpr const char* kSaveFolder = "/save/";

// Until requests go through the browser's fetch, every one fails at once.
class OfflineWebClient final : public WebClient {
public:
    std::shared_ptr<WebRequest> post(const std::string& url, const std::string& formBody,
                                     double timeoutSeconds) override {
        auto request = std::make_shared<WebRequest>(url, formBody, timeoutSeconds, url);
        request->finish(WebRequest::Outcome::ConnectionError, 0, "", "web requests are not built for the browser");
        return request;
    }
};

// The browser backend: SDL2 on Emscripten draws into the page's canvas and
// plays through Web Audio; the drawing and sound are the desktop's SDL ones.
class BrowserBackend final : public Backend {
public:
    ~BrowserBackend() override { close(); }

    bool open(const Options& options, std::string& error) override {
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_VIDEO) != 0) {
            error = std::string("cannot start SDL: ") + SDL_GetError();
            return false;
        }
        mSdl = true;
        IMG_Init(IMG_INIT_PNG);
        if (TTF_Init() != 0) {
            error = std::string("cannot start fonts: ") + TTF_GetError();
            return false;
        }
        pageSize(options);
        if (!openWindow(error)) return false;
        // The page resumes the sound on the player's first touch (browsers hold it until then).
        std::string why;
        mAudioOpen = mAudio.open(why);
        if (!mAudioOpen) Log::line("sound is off: " + why);
        return true;
    }

    void pollEvents(Input& input, BackendEvents& events) override {
        SDL_Event e;
        const SdlEventSpace space{mWindow, mRenderer.get(), mWidth, mHeight};
        while (SDL_PollEvent(&e)) handleSdlEvent(e, space, input, events);
    }

    Renderer* renderer() override { return mRenderer.get(); }
    AudioDevice* audio() override { return mAudioOpen ? &mAudio : nullptr; }
    WebClient* web() override { return &mWeb; }

    void outputSize(int& width, int& height) override {
        width = mRenderer ? mRenderer->width() : mWidth;
        height = mRenderer ? mRenderer->height() : mHeight;
    }

    double seconds() override { return emscripten_get_now() / 1000.0; }

    bool openUrl(const std::string& url) override { return SDL_OpenURL(url.c_str()) == 0; }

    std::string userDataFolder() override {
        mkdir(kSaveFolder, 0755);
        return kSaveFolder;
    }

    void keepScreenOn(bool) override {}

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
    bool mSdl = false, mAudioOpen = false;
    int mWidth = 450, mHeight = 800;  // window points (CSS pixels)
    SDL_Window* mWindow = nullptr;
    std::unique_ptr<SdlRenderer> mRenderer;
    SdlAudio mAudio;
    OfflineWebClient mWeb;

    // The canvas's size on the page; the options' size where the page gives none.
    void pageSize(const Options& options) {
        double w = 0, h = 0;
        emscripten_get_element_css_size(kCanvas, &w, &h);
        mWidth = w >= 1 ? static_cast<int>(std::lround(w)) : options.width;
        mHeight = h >= 1 ? static_cast<int>(std::lround(h)) : options.height;
    }

    bool openWindow(std::string& error) {
        // High density: the canvas has the screen's pixels, the page's CSS keeps its size.
        mWindow = SDL_CreateWindow("Swatter", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, mWidth, mHeight,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!mWindow) {
            error = std::string("cannot open the canvas: ") + SDL_GetError();
            return false;
        }
        SDL_Renderer* r = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_ACCELERATED);
        if (!r) {
            error = std::string("cannot draw in the canvas: ") + SDL_GetError();
            return false;
        }
        mRenderer = std::make_unique<SdlRenderer>(r, nullptr);
        return true;
    }
};

}  // namespace

std::unique_ptr<Backend> makeBackend() { return std::make_unique<BrowserBackend>(); }
