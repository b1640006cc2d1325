#include <benchmark/benchmark.h>

#include "platform/app/engine.h"
#include "play_setup.h"

namespace {
// One frame of endless play with state.range(0) bugs crawling (the level
// runner's play step, every bug's update and the rest of the playing
// scene), no taps, the count held steady.
void BM_PlayFrame(benchmark::State& state) {
    Engine engine(bench::headless());
    if (!bench::playingField(engine, static_cast<int>(state.range(0)), false, state)) return;
    for (auto _ : state) engine.frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["moving_bugs"] = bench::movingBugs();
    engine.shutdown();
}
BENCHMARK(BM_PlayFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Headless endless play with a full field as a run of the game simulates it:
// frames back to back; frames per second is the rate.
void BM_HeadlessEndlessFullField(benchmark::State& state) {
    Engine engine(bench::headless());
    if (!bench::playingField(engine, 40, false, state)) return;
    for (auto _ : state) engine.frame();
    state.counters["moving_bugs"] = bench::movingBugs();
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    engine.shutdown();
}
BENCHMARK(BM_HeadlessEndlessFullField)->Unit(benchmark::kMicrosecond);
}  // namespace
