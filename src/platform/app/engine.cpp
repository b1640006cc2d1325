#include "platform/app/engine.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <signal.h>
#include <thread>

#include "platform/app/application.h"
#include "platform/audio/audio_device.h"
#include "platform/console/console.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/render/render_context.h"
#include "platform/scene/assets.h"
#include "platform/scene/prefab.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world_services.h"
#include "platform/store/store.h"
#include "platform/time/scheduler.h"
#include "platform/time/time.h"
#include "platform/tween/tween.h"
#include "platform/ui/camera.h"
#include "platform/ui/pointer_events.h"

namespace {
Engine* gEngine = nullptr;
volatile std::sig_atomic_t gSignalled = 0;
void onSignal(int) { gSignalled = 1; }

// The colour of the bars beside a letterboxed canvas.
constexpr Color kLetterbox{0.08f, 0.07f, 0.06f, 1};
}  // namespace

Engine::Engine(Options options) : mOptions(std::move(options)), mBackend(makeSdlBackend()) {
    gEngine = this;
    World::setCurrent(&mWorld);
    connectWorldServices(mWorld);
}

Engine::~Engine() {
    shutdown();
    if (gEngine == this) gEngine = nullptr;
}

Engine* Engine::current() { return gEngine; }

bool Engine::start(const std::string& firstScene, std::string& error) {
    if (!mOptions.assetsDir.empty()) Assets::setRoot(mOptions.assetsDir);
    if (!Assets::exists("scenes/" + firstScene + ".json")) {
        error = "no scene " + firstScene + " under " + Assets::root() + " (use --assets DIR)";
        return false;
    }
    if (!mBackend->open(mOptions, error)) return false;
    mStarted = true;
    if (AudioDevice* audio = mBackend->audio()) setAudioDevice(audio);
    // No SA_RESTART: a console read blocked on standard input returns, so Ctrl-C quits cleanly.
    struct sigaction quitAction {};
    quitAction.sa_handler = onSignal;
    sigemptyset(&quitAction.sa_mask);
    sigaction(SIGINT, &quitAction, nullptr);
    sigaction(SIGTERM, &quitAction, nullptr);
    Random::seed(mOptions.seeded ? mOptions.seed : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    Time::reset();
    const std::string storeFile = mOptions.storeFile.empty() ? mBackend->userDataFolder() + "store.json" : mOptions.storeFile;
    Store::main().open(storeFile);
    int w = 0, h = 0;
    mBackend->outputSize(w, h);
    Camera::main().setWindowSize(w, h);
    mLastFrame = mBackend->seconds();
    return SceneManager::loadNow(firstScene) || (error = "cannot load " + firstScene, false);
}

void Engine::pumpEvents() {
    BackendEvents events;
    mBackend->pollEvents(events);
    if (events.quit || gSignalled) mQuit = true;
    if (events.focus) mWorld.broadcastFocus(events.focus > 0);
    if (events.pause) {
        mPaused = events.pause > 0;
        mWorld.broadcastPause(mPaused);
    }
    int w = 0, h = 0;
    mBackend->outputSize(w, h);
    if (w != Camera::main().fit().windowWidth || h != Camera::main().fit().windowHeight) Camera::main().setWindowSize(w, h);
}

void Engine::step(float seconds) {
    Time::beginFrame(seconds);
    Input::beginFrame();
    if (!mOptions.headless) pumpEvents();
    else if (gSignalled) mQuit = true;
    SceneManager::setInFrame(true);
    PointerEvents::main().process(mWorld, Input::touches(), Camera::main().fit());
    mWorld.runStarts();
    mWorld.runUpdates();
    Scheduler::main().tick();
    Tweener::main().tick(Time::deltaTime());
    mWorld.runLateUpdates();
    mWorld.flushDestroyed();
    SceneManager::setInFrame(false);
    SceneManager::applyPendingLoad();
}

void Engine::frame() {
    if (mOptions.headless) {
        step(mOptions.frameSeconds);
        return;
    }
    const double now = mBackend->seconds();
    // Long stalls (a dragged window, a debugger) count as one ordinary frame.
    float dt = static_cast<float>(now - mLastFrame);
    mLastFrame = now;
    if (dt <= 0 || dt > 0.1f) dt = 1.0f / 60.0f;
    step(dt);
    render();
    // Vsync paces the loop; without it (or when minimised) do not spin.
    const double spent = mBackend->seconds() - now;
    const double target = mPaused ? 0.1 : 1.0 / 60.0;
    if (spent < target * 0.5) std::this_thread::sleep_for(std::chrono::duration<double>(target - spent));
}

void Engine::render() {
    Renderer* r = mBackend->renderer();
    if (!r) return;
    CanvasFit fit = CanvasFit::forWindow(r->width(), r->height());
    r->clear(kLetterbox);
    RenderContext context(*r, fit);
    renderWorld(mWorld, context);
    if (!mOptions.headless) r->present();
}

bool Engine::screenshot(const std::string& file) {
    Renderer* r = mBackend->renderer();
    if (!r) return false;
    render();
    return r->savePng(file);
}

int Engine::run(Console* console) {
    if (console) {
        console->run();
        shutdown();
        return console->exitStatus();
    }
    while (!mQuit) frame();
    shutdown();
    return 0;
}

void Engine::shutdown() {
    if (!mStarted) return;
    mStarted = false;
    // Every object goes, survivors too, so their teardown runs before the save.
    for (size_t i = 0; i < mWorld.rootCount(); ++i) mWorld.destroy(mWorld.root(i));
    mWorld.flushDestroyed();
    Scheduler::main().clear();
    Tweener::main().clear();
    // Pictures hold backend textures, which must go before the backend does.
    Resources::unloadUnusedAssets();
    if (Store::main().isDirty()) Store::main().save();
    setAudioDevice(nullptr);
    mBackend->close();
}
