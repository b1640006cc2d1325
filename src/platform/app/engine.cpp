#include "platform/app/engine.h"

#include <chrono>
#include <csignal>
#include <signal.h>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/ads/ad_sdk.h"
#include "platform/audio/audio_device.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/render/render_context.h"
#include "platform/render/sprite.h"
#include "platform/assets.h"
#include "platform/scene/picture_preparer.h"
#include "platform/scene/prefab.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"
#include "platform/time/time.h"
#include "platform/tween/tween.h"
#include "platform/ui/camera.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_events.h"
#include "platform/web/web_request.h"

namespace {
Engine* gEngine = nullptr;
volatile std::sig_atomic_t gSignalled = 0;
void onSignal(int) { gSignalled = 1; }

// Blocks of a mebibyte and more (pictures decoded, texts rendered, the
// driver's copies of textures) get pages of their own, handed back to the
// system when freed. glibc otherwise raises that bound to the largest block
// freed so far, and a zoom or a scene's start, freeing block after block of
// a few megabytes, leaves them in the heap for good (14 MB at 1080x1920).
void returnLargeBlocksWhenFreed() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

#ifdef __EMSCRIPTEN__
// One frame per animation frame of the browser, which paces them.
void browserFrame(void* engine) {
    Engine& e = *static_cast<Engine*>(engine);
    if (!e.quitRequested()) {
        e.frame();
        return;
    }
    emscripten_cancel_main_loop();
    e.shutdown();
    // The page says the game has closed, rather than leave its last frame standing.
    EM_ASM({ if (Module["onGameClosed"]) Module["onGameClosed"](); });
}
#endif

// The colour of the bars beside a letterboxed canvas where no picture covers them.
constexpr Color kLetterbox{0.08f, 0.07f, 0.06f, 1};
// How long a frame may spend rasterizing pictures ahead of their first draw.
constexpr double kPrepareSeconds = 0.006;
// The frame grid of a window whose present does not wait for the display,
// and of a paused (minimised) game (FramePacer).
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kPausedFrameSeconds = 0.1;
}  // namespace

Engine::Engine(Options options, std::unique_ptr<Backend> backend)
    : mOptions(std::move(options)), mBackend(std::move(backend)) {
    gEngine = this;
    World::setCurrent(&mWorld);
    mWorld.service<Camera>().setWindowSize(mOptions.width, mOptions.height);
    // Until the mouse moves it rests in the middle of the window, so the
    // wheel of a headless run turns what is there (the wheel acts on what
    // is under the mouse).
    mWorld.service<Input>().mouseMove({mOptions.width * 0.5f, mOptions.height * 0.5f});
}

Engine::~Engine() {
    shutdown();
    if (gEngine == this) gEngine = nullptr;
}

Engine* Engine::current() { return gEngine; }

bool Engine::quitRequested() const { return mQuit || gSignalled; }

bool Engine::start(const std::string& firstScene, std::string& error) {
    returnLargeBlocksWhenFreed();
    if (!mOptions.assetsDir.empty()) Assets::setRoot(mOptions.assetsDir);
    if (!Assets::exists("scenes/" + firstScene + ".json")) {
        error = "no scene " + firstScene + " under " + Assets::root() + " (use --assets DIR)";
        return false;
    }
    // The store first: a path that names something else stops the game before a window opens.
    std::string storeFile = mOptions.storeFile;
    if (storeFile.empty() && mBackend) storeFile = mBackend->userDataFolder() + "store.json";
    if (!storeFile.empty() && mWorld.service<Store>().open(storeFile) == Store::Opened::NotAStore) {
        error = storeFile + " is no settings file of this game and was left as it is (move it away, or give --store "
                            "another file)";
        mStoreRefused = true;
        return false;
    }
    if (!mOptions.frameTimesFile.empty() && !mFrameTimes.start(mOptions.frameTimesFile, error)) return false;
    if (mBackend && !mBackend->open(mOptions, error)) return false;
    mStarted = true;
    mWorld.service<AdSdk>().setHeadless(mOptions.headless || !mBackend);
    // In a window a picture not ready is decoded apart and shows a few frames
    // later; headless screenshots load what they draw, so they repeat exactly.
    if (!mOptions.headless) Sprite::setLoader(&mWorld.service<PicturePreparer>());
    if (mBackend) {
        if (AudioDevice* audio = mBackend->audio()) setAudioDevice(audio);
        mWorld.service<Web>().client = mBackend->web();
    }
    // No SA_RESTART: a console read blocked on standard input returns, so Ctrl-C quits cleanly.
    struct sigaction quitAction {};
    quitAction.sa_handler = onSignal;
    sigemptyset(&quitAction.sa_mask);
    sigaction(SIGINT, &quitAction, nullptr);
    sigaction(SIGTERM, &quitAction, nullptr);
    Random::seed(mOptions.seeded ? mOptions.seed : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    if (mBackend) {
        int w = 0, h = 0;
        mBackend->outputSize(w, h);
        mWorld.service<Camera>().setWindowSize(w, h);
        mLastFrame = mBackend->seconds();
    }
    return SceneManager::loadNow(firstScene) || (error = "cannot load " + firstScene, false);
}

void Engine::pumpEvents() {
    BackendEvents events;
    mBackend->pollEvents(mWorld.service<Input>(), events);
    if (events.quit) mQuit = true;
    if (events.focus) mWorld.broadcastFocus(events.focus > 0);
    if (events.pause) {
        mPaused = events.pause > 0;
        mWorld.broadcastPause(mPaused);
    }
    int w = 0, h = 0;
    mBackend->outputSize(w, h);
    Camera& camera = mWorld.service<Camera>();
    if (w != camera.fit().windowWidth || h != camera.fit().windowHeight) camera.setWindowSize(w, h);
}

void Engine::step(float seconds) {
    Time& time = mWorld.service<Time>();
    time.beginFrame(seconds);
    Input& input = mWorld.service<Input>();
    input.beginFrame();
    if (mBackend && !mOptions.headless) pumpEvents();
    input.latchPolled();
    // The ad networks' callbacks of this frame, and the work they posted, before any update.
    AdSdk& ads = mWorld.service<AdSdk>();
    ads.pump(Time::unscaledDeltaTime());
    SceneManager& scenes = mWorld.service<SceneManager>();
    scenes.setInFrame(true);
    // A full-screen ad covers everything, so only its own button takes taps.
    mWorld.service<PointerEvents>().process(mWorld, input.touches(), mWorld.service<Camera>().fit());
    if (ads.isFullScreenUp()) {
        // The game below stands still, as under a real full-screen ad; only the ad runs.
        ads.updateFullScreen(Time::unscaledDeltaTime());
    } else {
        mWorld.runStarts();
        mWorld.runUpdates();
        mWorld.scheduler().tick({Time::deltaTime(), Time::unscaledDeltaTime()});
        mWorld.service<Tweener>().tick(Time::deltaTime());
        mWorld.runLateUpdates();
    }
    mWorld.flushDestroyed();
    scenes.setInFrame(false);
    scenes.applyPendingLoad();
}

void Engine::frame() {
    if (mOptions.headless || !mBackend) {
        const double begin = FrameTimeLog::now();
        step(mOptions.frameSeconds);
        const double end = FrameTimeLog::now();
        mFrameTimes.record(Time::frameCount(), end - begin, 0, end);
        return;
    }
    const double now = mBackend->seconds();
    // Long stalls (a dragged window, a debugger) count as one ordinary frame.
    float dt = static_cast<float>(now - mLastFrame);
    mLastFrame = now;
    if (dt <= 0 || dt > 0.1f) dt = 1.0f / 60.0f;
    const double begin = FrameTimeLog::now();
    step(dt);
    Renderer* r = draw();
    const double drawn = FrameTimeLog::now();
    if (r) r->present();
    const double presented = FrameTimeLog::now();
    mFrameTimes.record(Time::frameCount(), drawn - begin, presented - drawn, presented);
    pace(now, r && r->presentWaits());
}

void Engine::pace(double frameBegan, bool vsync) {
#ifdef __EMSCRIPTEN__
    // The browser's animation frames pace the game; a page must never block.
    (void)frameBegan;
    (void)vsync;
#else
    const double now = mBackend->seconds();
    const double period = mPaused ? kPausedFrameSeconds : kFrameSeconds;
    const double sleep = mPacer.sleepAfter(now, now - frameBegan, period, vsync);
    if (sleep > 0) std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
#endif
}

Renderer* Engine::draw(bool always) {
    Renderer* r = mBackend ? mBackend->renderer() : nullptr;
    if (!r) return nullptr;
    CanvasFit fit = CanvasFit::forWindow(r->width(), r->height());
    PicturePreparer& pictures = mWorld.service<PicturePreparer>();
    pictures.run(*r, fit, kPrepareSeconds);
    // A window shows a newly loaded scene once what it shows at first is
    // decoded: until then the last frame stays (the very first is the plain
    // letterbox colour), so no half-drawn scene flashes up.
    const bool waiting = !always && !mOptions.headless && !pictures.openingReady(*r);
    if (waiting) {
        // Meanwhile its texts are rendered, so its first frame does not.
        RenderContext context(*r, fit);
        prepareWorldTexts(mWorld, context);
        if (mPresented) return nullptr;
    }
    mPresented = true;
    r->clear(kLetterbox);
    if (waiting) return r;
    RenderContext context(*r, fit);
    // The bars beside the canvas show the canvas-wide pictures extended (RenderContext::drawBeyondCanvas).
    context.beginCanvas();
    renderWorld(mWorld, context);
    context.endCanvas();
    return r;
}

void Engine::render() {
    // A screenshot shows the scene as it is, waiting or not.
    Renderer* r = draw(true);
    if (r && !mOptions.headless) r->present();
}

bool Engine::recordFrameTimes(const std::string& file, std::string& error) { return mFrameTimes.start(file, error); }

bool Engine::screenshot(const std::string& file) {
    Renderer* r = mBackend ? mBackend->renderer() : nullptr;
    if (!r) return false;
    render();
    return r->savePng(file);
}

int Engine::run() {
#ifdef __EMSCRIPTEN__
    // Never returns: the browser calls the frames. The caller's stack, and so
    // this engine, stays as it is (simulated infinite loop).
    emscripten_set_main_loop_arg(browserFrame, this, 0, 1);
#endif
    while (!quitRequested()) frame();
    shutdown();
    return 0;
}

void Engine::shutdown() {
    mFrameTimes.stop();
    if (!mStarted) return;
    mStarted = false;
    // Every object goes, survivors too, so their teardown runs before the save.
    for (size_t i = 0; i < mWorld.rootCount(); ++i) mWorld.destroy(mWorld.root(i));
    mWorld.flushDestroyed();
    mWorld.scheduler().clear();
    mWorld.service<Tweener>().clear();
    // Pictures hold backend textures, which must go before the backend does.
    Sprite::setLoader(nullptr);
    mWorld.service<PicturePreparer>().clear();
    Resources::unloadUnusedAssets();
    Store& store = mWorld.service<Store>();
    if (store.isDirty()) store.save();
    setAudioDevice(nullptr);
    mWorld.service<Web>().client = nullptr;
    if (mBackend) mBackend->close();
}
