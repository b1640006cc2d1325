#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "core/control_data.h"
#include "core/control_games.h"
#include "field/game_header.h"
#include "field/game_level.h"
#include "field/object_item.h"
#include "platform/app/engine.h"
#include "platform/log.h"
#include "platform/scene/scene_manager.h"
#include "play_setup.h"
#include "screens/control_scene.h"

// The frames of a level start as a window sees them (a step and a draw into
// the software renderer at width x height): the loading scene and its wait,
// the menu, then the playing scene in endless from its first frame through
// ten seconds of play with a kill every third of a second and a robot blown
// up. Reported, in milliseconds: the playing scene's first frame, the longest
// frame of the start intro, the longest frame from GAMES_PLAY on, the steady
// frame (the median of play), and the worst hitch (a frame of play less the
// median of the half second around it: what the field's content does not explain).
namespace {
constexpr float kFrame = 1.0f / 60.0f;

double timedFrame(Engine& engine) {
    const auto t0 = std::chrono::steady_clock::now();
    engine.step(kFrame);
    engine.render();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

double worstHitch(const std::vector<double>& frames) {
    constexpr size_t kAround = 15;
    double worst = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        const size_t from = i < kAround ? 0 : i - kAround, to = std::min(frames.size(), i + kAround + 1);
        worst = std::max(worst, frames[i] - median({frames.begin() + static_cast<std::ptrdiff_t>(from),
                                                    frames.begin() + static_cast<std::ptrdiff_t>(to)}));
    }
    return worst;
}

// Ten seconds of play; the robot's blast is checked two frames after its hit.
std::vector<double> play(Engine& engine, bool& robotBlown, int& framesNotInPlay) {
    std::vector<double> frames;
    for (int i = 0; i < 600; ++i) {
        if (GameHeader::mGH) GameHeader::mGH->inHeart = 3;  // escapes do not end the run
        if (i == 60 && GameLevel::mGL) GameLevel::mGL->bornBugs(ControlData::BUG_ROBOT);
        if (i == 150) bench::hitFirstBug(ControlData::BUG_ROBOT);
        else if (i % 20 == 0) bench::tapFirstBug();
        frames.push_back(timedFrame(engine));
        if (gameStatus() != GAMES_PLAY) ++framesNotInPlay;
        if (i == 152 && GameLevel::mGL)
            for (ObjectItem* bug : GameLevel::mGL->arrItem)
                if (bug && bug->inBug == ControlData::BUG_ROBOT && bug->mBlood <= 0) robotBlown = true;
    }
    return frames;
}

void BM_LevelStart(benchmark::State& state) {
    Log::setQuiet(true);
    double first = 0, begin = 0;
    std::vector<double> frames;
    bool robotBlown = false;
    int framesNotInPlay = 0;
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
        for (int i = 0; i < 600 && gameStatus() != GAMES_PLAY; ++i) begin = std::max(begin, timedFrame(engine));
        frames = play(engine, robotBlown, framesNotInPlay);
        engine.shutdown();
    }
    state.counters["first_scene_frame_ms"] = first;
    state.counters["longest_begin_frame_ms"] = begin;
    state.counters["longest_play_frame_ms"] = *std::max_element(frames.begin(), frames.end());
    state.counters["steady_frame_ms"] = median(frames);
    state.counters["worst_hitch_ms"] = worstHitch(frames);
    state.counters["robot_blown"] = robotBlown;           // checks that the measure saw what
    state.counters["frames_not_in_play"] = framesNotInPlay;  // it meant to (a stray tap on pause)
}
BENCHMARK(BM_LevelStart)->Args({450, 800})->Args({1080, 1920})->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace
