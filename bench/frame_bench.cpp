#include <benchmark/benchmark.h>

#include "platform/app/backend.h"
#include "platform/app/engine.h"
#include "platform/log.h"
#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/rect_transform.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/time.h"

namespace {
// A field object's typical per-frame work: move, test a bound, turn.
class BenchMover : public Component {
    COMPONENT(BenchMover)
public:
    float mSpeed = 40;

protected:
    void update() override {
        RectTransform& r = rect();
        r.anchoredPosition.y -= mSpeed * Time::deltaTime();
        if (r.anchoredPosition.y < -720) r.anchoredPosition.y = 720;
        r.localEulerAngles.z += 0.5f;
    }
};
REGISTER_COMPONENT(BenchMover);

void BenchMover::describe(Describer<BenchMover>& d) {
    DESCRIBE_FIELDS(d, mSpeed);
}

Options headless() {
    Options o;
    o.headless = true;
    o.storeFile = "/tmp/swatter-bench-store.json";
    o.seeded = true;
    return o;
}

// One engine frame (input, starts, updates, delayed calls, tweens, after-all
// updates, destruction) with N live components on top of the loading scene.
// Starts the engine and puts state.range(0) movers on a field; null when it cannot start.
GameObject* startWithMovers(Engine& engine, benchmark::State& state) {
    Log::setQuiet(true);
    std::string error;
    if (!engine.start("SceneLoading", error)) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    GameObject* field = engine.world().createObject("Field");
    field->dontDestroyOnLoad();  // the loading scene moves on to the menu after a while
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* go = engine.world().createObject("Bug", field);
        go->rect().anchoredPosition = {static_cast<float>(i % 700 - 350), static_cast<float>(i % 1400 - 700)};
        go->addComponent<BenchMover>();
    }
    engine.frame();
    return field;
}

void BM_EngineFrame(benchmark::State& state) {
    Engine engine(headless());
    if (!startWithMovers(engine, state)) return;
    for (auto _ : state) engine.frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine.shutdown();
}
BENCHMARK(BM_EngineFrame)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The same with one object destroyed and one cloned every frame, as bugs die
// and are born: destruction also clears references to what goes.
void BM_EngineFrameWithTurnover(benchmark::State& state) {
    Engine engine(headless());
    GameObject* field = startWithMovers(engine, state);
    if (!field) return;
    for (auto _ : state) {
        engine.world().destroy(field->child(0));
        engine.world().createObject("Bug", field)->addComponent<BenchMover>();
        engine.frame();
    }
    engine.shutdown();
}
BENCHMARK(BM_EngineFrameWithTurnover)->Arg(1000)->Unit(benchmark::kMicrosecond);

// From nothing to the first frame of the loading scene, headless.
void BM_HeadlessStart(benchmark::State& state) {
    Log::setQuiet(true);
    for (auto _ : state) {
        Engine engine(headless(), makeBackend());
        std::string error;
        if (!engine.start("SceneLoading", error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        engine.frame();
        engine.shutdown();
    }
}
BENCHMARK(BM_HeadlessStart)->Unit(benchmark::kMillisecond)->Iterations(10);
}  // namespace
