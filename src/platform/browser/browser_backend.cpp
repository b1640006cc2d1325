#include <SDL.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/app/backend.h"
#include "platform/browser/fetch_web_client.h"
#include "platform/desktop/sdl_events.h"
#include "platform/desktop/sdl_session.h"
#include "platform/log.h"
#include "platform/store/store_file.h"

namespace {

// The page's canvas, which the page sizes (a portrait box fitted to the window).
constexpr const char* kCanvas = "#canvas";
// Where the store lives in the browser's file system: IndexedDB (saves.js).
constexpr const char* kSaveFolder = "/save/";

// Writes the saves folder back to IndexedDB (saves.js), in the background.
EM_JS(void, writeSavesBack, (), { Module["writeSaves"](); });
// Whether another page of the game held the saves when this one started (saves.js).
EM_JS(int, savesHeldByAnotherPage, (), { return Module["savesOwned"] ? 0 : 1; });
bool savesHeldElsewhere() { return savesHeldByAnotherPage() != 0; }

// The browser backend: SDL2 on Emscripten draws into the page's canvas and
// plays through Web Audio; the drawing and sound are the desktop's SDL ones.
class BrowserBackend final : public Backend {
public:
    BrowserBackend() {
        storefile::setAfterFolderSync(writeSavesBack);
        storefile::setHeldElsewhere(savesHeldElsewhere);
    }
    ~BrowserBackend() override { close(); }

    bool open(const Options& options, std::string& error) override {
        if (!mSdl.startSdl(SDL_INIT_EVENTS | SDL_INIT_VIDEO, error) || !mSdl.startLibraries(error)) return false;
        pageSize(options);
        if (!openWindow(error)) return false;
        // The page resumes the sound on the player's first touch (browsers hold it until then).
        mSdl.openAudio();
        return true;
    }

    void pollEvents(Input& input, BackendEvents& events) override {
        SDL_Event e;
        const SdlEventSpace space{mSdl.window, mSdl.renderer.get(), mWidth, mHeight};
        while (SDL_PollEvent(&e)) handleSdlEvent(e, space, input, events);
    }

    Renderer* renderer() override { return mSdl.renderer.get(); }
    AudioDevice* audio() override { return mSdl.audioOpen ? &mSdl.audio : nullptr; }
    WebClient* web() override { return &mWeb; }

    void outputSize(int& width, int& height) override { mSdl.outputSize(mWidth, mHeight, width, height); }

    double seconds() override { return emscripten_get_now() / 1000.0; }

    bool openUrl(const std::string& url) override { return SDL_OpenURL(url.c_str()) == 0; }

    std::string userDataFolder() override {
        mkdir(kSaveFolder, 0755);
        return kSaveFolder;
    }

    void keepScreenOn(bool) override {}

    void close() override { mSdl.close(); }

private:
    int mWidth = 450, mHeight = 800;  // window points (CSS pixels)
    SdlSession mSdl;
    FetchWebClient mWeb;

    // The canvas's size on the page; the options' size where the page gives none.
    void pageSize(const Options& options) {
        double w = 0, h = 0;
        emscripten_get_element_css_size(kCanvas, &w, &h);
        mWidth = w >= 1 ? static_cast<int>(std::lround(w)) : options.width;
        mHeight = h >= 1 ? static_cast<int>(std::lround(h)) : options.height;
    }

    bool openWindow(std::string& error) {
        // 2D drawing needs no depth or stencil buffer: the canvas's context gets none.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        // High density: the canvas has the screen's pixels, the page's CSS keeps its size.
        return mSdl.openWindow(SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, mWidth, mHeight, "the canvas", error) &&
               mSdl.openRenderer(SDL_RENDERER_ACCELERATED, false, "the canvas", error);
    }
};

}  // namespace

std::unique_ptr<Backend> makeBackend() { return std::make_unique<BrowserBackend>(); }
