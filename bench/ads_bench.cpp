#include <benchmark/benchmark.h>

#include "platform/ads/ad_sdk.h"
#include "platform/app/engine.h"

namespace {
// The stand-in ad SDK's share of every frame when nothing is due.
void BM_AdPumpIdle(benchmark::State& state) {
    Engine engine{Options{}};
    AdSdk& sdk = AdSdk::main();
    for (auto _ : state) sdk.pump(1.0f / 60);
}
BENCHMARK(BM_AdPumpIdle);

// One callback handed to the SDK's thread and waited for: the cost of a
// frame in which the networks call back (state.range(0) callbacks at once).
void BM_AdCallbacksThroughTheThread(benchmark::State& state) {
    Engine engine{Options{}};
    AdSdk& sdk = AdSdk::main();
    int calls = 0;
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i) sdk.deliver(0, [&calls] { ++calls; });
        sdk.pump(1.0f / 60);
    }
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_AdCallbacksThroughTheThread)->Arg(1)->Arg(8);
}  // namespace
