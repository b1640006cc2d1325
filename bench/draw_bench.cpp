#include <benchmark/benchmark.h>

#include "platform/app/engine.h"
#include "platform/log.h"
#include "platform/scene/scene_manager.h"
#include "play_setup.h"

// Drawing into the software renderer at a window size (width, height), once
// the pictures are rasterized: the steady cost of a frame on screen.
namespace {
void BM_DrawHomeScreen(benchmark::State& state) {
    Log::setQuiet(true);
    Engine engine(bench::headless(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))), makeBackend());
    std::string error;
    if (!engine.start("SceneLoading", error) || !SceneManager::loadNow("SceneHome")) {
        state.SkipWithError("cannot load the home screen");
        return;
    }
    engine.frame();
    engine.render();
    for (auto _ : state) engine.render();
    engine.shutdown();
}
// Wide and tall windows also draw the background beyond the canvas.
BENCHMARK(BM_DrawHomeScreen)
    ->Args({450, 800})
    ->Args({1080, 1920})
    ->Args({1280, 720})
    ->Args({1080, 2400})
    ->Unit(benchmark::kMillisecond);

// A full field of endless play: 40 bugs along their paths, the marks and
// pop-ups of five kills, the header.
void BM_DrawFullField(benchmark::State& state) {
    Engine engine(bench::headless(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))), makeBackend());
    if (!bench::playingField(engine, 45, true, state)) return;
    for (int i = 0; i < 5; ++i) {
        bench::tapFirstBug();
        engine.frame();
        engine.frame();
    }
    for (int i = 0; i < 6; ++i) engine.frame();  // the dead leave the field, one a frame
    engine.render();
    for (auto _ : state) engine.render();
    state.counters["moving_bugs"] = bench::movingBugs();
    engine.shutdown();
}
BENCHMARK(BM_DrawFullField)->Args({450, 800})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
}  // namespace
