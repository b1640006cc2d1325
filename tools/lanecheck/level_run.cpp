/*
 * Plays one lane level from loading its scene to its end and gathers the figures. playLevel() sets
 * the mode and level number before the scene loads, steps through the intro, counts the content,
 * then alternates the player's think() with an engine step until the status leaves GAMES_PLAY or
 * time runs out. Failures to load or begin return early with `fault` set.
 */
#include "level_run.h"

#include "core/control_data.h"
#include "core/control_games.h"
#include "field/game_grid_tile.h"
#include "field/game_header.h"
#include "field/game_level.h"
#include "platform/app/engine.h"
#include "platform/scene/scene_manager.h"

namespace {
constexpr float kMaxSeconds = 600;

void countContent(const GameLevel& level, LevelResult& r) {
    r.matrices = static_cast<int>(level.arrMissionBug.size());
    for (int m : level.arrMissionBug) {
        auto it = level.arrGroupMatrix.find(m);
        // A missing matrix sets the fault, yet the rest are still counted; a matrix listed twice
        // counts twice.
        if (it == level.arrGroupMatrix.end() || !it->second) {
            r.fault = "matrix " + std::to_string(m) + " is not loaded";
            continue;
        }
        for (const TilePath& cell : it->second->arrGrid) (cell.mIsBomb == 1 ? r.bombs : r.cells)++;
    }
    // Ten points a cell: 12 ordinary cells give 120.
    r.maxScore = 10 * r.cells;
}
}  // namespace

LevelResult playLevel(Engine& engine, int levelNumber, const PlayerSkill& skill, unsigned seed) {
    LevelResult r;
    r.level = levelNumber;
    const float dt = engine.options().frameSeconds;
    ControlGames::mCG->mMode = MODE_TILE;
    ControlData::mControlData->inLvPlay = levelNumber;
    if (!SceneManager::loadNow("SceneGames")) {
        r.fault = "the playing scene does not load";
        return r;
    }
    // The start-up and the intro; the first level's tutorial is dismissed at once.
    for (int i = 0; i < 600 && gameStatus() != GAMES_PLAY; ++i) {
        engine.step(dt);
        // After about 120 steps, a level still at GAMES_BEGIN is pushed into play.
        if (gameStatus() == GAMES_BEGIN && i > 120 && ControlGames::mCG) ControlGames::mCG->mStatus = GAMES_PLAY;
    }
    GameLevel* level = GameLevel::mGL;
    GameHeader* header = GameHeader::mGH;
    if (gameStatus() != GAMES_PLAY || !level || !header) {
        r.fault = "play does not begin";
        return r;
    }
    r.speed = static_cast<int>(ControlData::mControlData->mBugSpeedConstant);
    r.target = header->mScorePass;
    countContent(*level, r);
    LanePlayer player(skill, seed);
    float t = 0;
    while (gameStatus() == GAMES_PLAY && t < kMaxSeconds) {
        // Thinking comes first so that the step below handles the injected taps.
        player.think(t, dt);
        engine.step(dt);
        t += dt;
    }
    r.seconds = t;
    r.density = t > 0 ? static_cast<float>(r.cells) / t : 0;
    r.score = header->inScore;
    r.heartLost = gameStatus() == GAME_BUY_LIFE;
    r.won = gameStatus() == GAMES_END && header->inScore >= header->mScorePass;
    r.lowestCreation = player.lowestCreation();
    // An earlier fault is kept, not overwritten.
    if (t >= kMaxSeconds && r.fault.empty()) r.fault = "the run does not end";
    return r;
}
