#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "core/control_data.h"
#include "core/control_games.h"
#include "core/game_level.h"
#include "field/object_item.h"
#include "core/game_header.h"
#include "platform/app/engine.h"
#include "platform/log.h"
#include "platform/scene/scene_manager.h"
#include "play_setup.h"
#include "screens/control_scene.h"

// The frames of a level start as a window sees them (a step and a draw into
// the software renderer at width x height): the loading scene and its wait,
// the menu, then the playing scene in endless from its first frame through
// ten seconds of play with a kill every third of a second and a robot blown up. Reports the
// playing scene's first frame, the longest frame from GAMES_PLAY on, and the
// steady frame (the median of the last two seconds), in milliseconds.
namespace {
constexpr float kFrame = 1.0f / 60.0f;

double timedFrame(Engine& engine) {
    const auto t0 = std::chrono::steady_clock::now();
    engine.step(kFrame);
    engine.render();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_LevelStart(benchmark::State& state) {
    Log::setQuiet(true);
    double first = 0, longest = 0, steady = 0, begin = 0, blown = 0;
    for (auto _ : state) {
        Engine engine(bench::headless(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))), makeBackend());
        std::string error;
        if (!engine.start("SceneLoading", error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        for (int i = 0; i < 600 && SceneManager::activeScene() != "SceneHome"; ++i) timedFrame(engine);
        for (int i = 0; i < 30; ++i) timedFrame(engine);  // the menu settles; the switcher's guard falls
        if (!ControlGames::mCG || !ControlScene::mControl) {
            state.SkipWithError("no game controller or scene switcher");
            return;
        }
        ControlGames::mCG->mMode = MODE_ENDLESS;
        ControlScene::mControl->sendSceneGames();
        first = timedFrame(engine);
        begin = 0;
        for (int i = 0; i < 600 && gameStatus() != GAMES_PLAY; ++i) begin = std::max(begin, timedFrame(engine));
        std::vector<double> play;
        for (int i = 0; i < 600; ++i) {
            if (GameHeader::mGH) GameHeader::mGH->inHeart = 3;  // escapes do not end the run
            if (i == 60 && GameLevel::mGL) GameLevel::mGL->bornBugs(ControlData::BUG_ROBOT);
            if (i == 150) bench::hitFirstBug(ControlData::BUG_ROBOT);  // it explodes
            else if (i % 20 == 0) bench::tapFirstBug();
            play.push_back(timedFrame(engine));
            if (i == 152 && GameLevel::mGL)
                for (ObjectItem* bug : GameLevel::mGL->arrItem)
                    if (bug && bug->inBug == ControlData::BUG_ROBOT && bug->mBlood <= 0) blown = 1;
        }
        longest = *std::max_element(play.begin(), play.end());
        std::vector<double> tail(play.end() - 120, play.end());
        std::nth_element(tail.begin(), tail.begin() + 60, tail.end());
        steady = tail[60];
        engine.shutdown();
    }
    state.counters["first_scene_frame_ms"] = first;
    state.counters["longest_begin_frame_ms"] = begin;
    state.counters["longest_play_frame_ms"] = longest;
    state.counters["steady_frame_ms"] = steady;
    state.counters["robot_blown"] = blown;
}
BENCHMARK(BM_LevelStart)->Args({450, 800})->Args({1080, 1920})->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace
