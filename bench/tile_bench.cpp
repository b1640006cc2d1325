#include <benchmark/benchmark.h>

#include "core/control_data.h"
#include "core/control_games.h"
#include "field/game_level.h"
#include "field/game_tile_line.h"
#include "field/object_combo.h"
#include "platform/app/engine.h"
#include "platform/log.h"
#include "platform/object/rect_transform.h"
#include "platform/scene/scene_manager.h"
#include "play_setup.h"

namespace {
constexpr int kFullField = 19;  // above 18 bugs the lane step waits
constexpr int kLaneLevel = 60;

// A lane level brought to play, its field filled to 19 bugs spread over the
// four lanes and the field, so slow that they stay for the measure.
bool laneField(Engine& engine, benchmark::State& state) {
    Log::setQuiet(true);
    std::string error;
    if (!engine.start("SceneLoading", error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    engine.frame();
    ControlGames::mCG->mMode = MODE_TILE;
    ControlData::mControlData->inLvPlay = kLaneLevel;
    SceneManager::loadNow("SceneGames");
    for (int i = 0; i < 600 && gameStatus() != GAMES_PLAY; ++i) engine.frame();
    GameLevel* level = GameLevel::mGL;
    GameTileLine* line = GameTileLine::mGTL;
    if (gameStatus() != GAMES_PLAY || !level || !line) {
        state.SkipWithError("lane play did not begin");
        return false;
    }
    // A hundredth of a unit a second: a long measure moves them by less than a row.
    ControlData::mControlData->mBugSpeedConstant = 0.01f;
    for (int i = static_cast<int>(level->arrItem.size()); i < kFullField; ++i) {
        line->mDistanceSub = -800 - 400 + 60.0f * static_cast<float>(i);
        line->runUpgradeBugNew(i % 4);
        level->bornBugTile(false);
    }
    engine.frame();
    return static_cast<int>(level->arrItem.size()) >= kFullField;
}

// One frame of a lane level with a full field: the lane step (the grid
// moving while placing waits), every bug's drop and the rest of the scene.
void BM_LaneFrameFullField(benchmark::State& state) {
    Engine engine(bench::headless());
    if (!laneField(engine, state)) return;
    for (auto _ : state) engine.frame();
    state.counters["bugs"] = static_cast<double>(GameLevel::mGL->arrItem.size());
    state.counters["playing"] = gameStatus() == GAMES_PLAY;
    engine.shutdown();
}
BENCHMARK(BM_LaneFrameFullField)->Unit(benchmark::kMicrosecond);

// The same count of bugs in endless play: the field's play step next to the lane step.
void BM_FieldFrameNineteenBugs(benchmark::State& state) {
    Engine engine(bench::headless());
    if (!bench::playingField(engine, kFullField, false, state)) return;
    for (auto _ : state) engine.frame();
    state.counters["moving_bugs"] = bench::movingBugs();
    engine.shutdown();
}
BENCHMARK(BM_FieldFrameNineteenBugs)->Unit(benchmark::kMicrosecond);

// Grading one lane kill by its distance from the line, with the grade's banner
// and the streak (perfect, cool and bad in turn).
void BM_LaneGrade(benchmark::State& state) {
    Engine engine(bench::headless());
    if (!laneField(engine, state)) return;
    GameTileLine* line = GameTileLine::mGTL;
    const Vec3 at = line->rect().worldPosition();
    const float offsets[] = {0, line->mDis10 * 1.5f, line->mDis5 * 2};
    int points = 0, i = 0;
    for (auto _ : state) {
        points += line->runGetCoins({at.x, at.y + offsets[i], 0});
        i = (i + 1) % 3;
    }
    benchmark::DoNotOptimize(points);
    engine.shutdown();
}
BENCHMARK(BM_LaneGrade)->Unit(benchmark::kNanosecond);
}  // namespace
