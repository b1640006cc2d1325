#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/app/backend.h"
#include "platform/app/engine.h"
#include "platform/log.h"
#include "platform/object/game_object.h"
#include "platform/object/world.h"
#include "platform/scene/prefab.h"
#include "platform/scene/scene_manager.h"
#include "play_setup.h"

// What a cloud of particles costs the main menu: its frame and its software
// draw with `sparkles` spinning, shrinking sparkles (fx/MenuSparkle) under
// the menu's canvas, behind everything on it, against the menu without them.
namespace {
// A fresh store of its own: a benchmark run beside this one holds the shared
// one, and the menu would then show the notice that the store is in use.
Options sparkleOptions(int width = 450, int height = 800) {
    Options o = bench::headless(width, height);
    o.storeFile = "/tmp/swatter-bench-sparkles-store.json";
    std::error_code ignored;
    std::filesystem::remove(o.storeFile, ignored);
    return o;
}

bool startHomeWithSparkles(Engine& engine, int sparkles, benchmark::State& state) {
    Log::setQuiet(true);
    std::string error;
    if (!engine.start("SceneLoading", error) || !SceneManager::loadNow("SceneHome")) {
        state.SkipWithError("cannot load the home screen");
        return false;
    }
    GameObject* canvas = engine.world().find("Menu");
    const Prefab sparkle = Resources::load("fx/MenuSparkle");
    if (!canvas || !sparkle) {
        state.SkipWithError("no menu canvas or no fx/MenuSparkle");
        return false;
    }
    for (int i = 0; i < sparkles; ++i) Resources::instantiate(sparkle, canvas)->setAsFirstSibling();
    engine.frame();
    return true;
}

// One headless frame of the menu: starts, updates, delayed calls, tweens.
void BM_HomeFrameWithSparkles(benchmark::State& state) {
    Engine engine(sparkleOptions());
    if (!startHomeWithSparkles(engine, static_cast<int>(state.range(0)), state)) return;
    for (auto _ : state) engine.frame();
    engine.shutdown();
}
BENCHMARK(BM_HomeFrameWithSparkles)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

// The software draw of the menu at a window size, once two seconds have
// mixed the cloud (every sparkle at some point of its shrinking) and its
// pictures are rasterized; the same moment is drawn again and again.
void BM_DrawHomeWithSparkles(benchmark::State& state) {
    Engine engine(sparkleOptions(static_cast<int>(state.range(1)), static_cast<int>(state.range(2))), makeBackend());
    if (!startHomeWithSparkles(engine, static_cast<int>(state.range(0)), state)) return;
    for (int i = 0; i < 120; ++i) engine.frame();
    engine.render();
    for (auto _ : state) engine.render();
    engine.shutdown();
}
BENCHMARK(BM_DrawHomeWithSparkles)
    ->ArgsProduct({{0, 200}, {450}, {800}})
    ->Args({0, 1080, 1920})
    ->Args({200, 1080, 1920})
    ->Args({0, 1280, 720})
    ->Args({200, 1280, 720})
    ->Unit(benchmark::kMillisecond);
}  // namespace
