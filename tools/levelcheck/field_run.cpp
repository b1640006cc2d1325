/*
 * Carries one planned run from set-up to result. Profile, mode, level number and random seed are
 * put into global state before the scene loads, then the engine is stepped through the intro until
 * play begins. From there each frame goes through the simulated player, the engine and the
 * player's bookkeeping until the status changes or time runs out. Because the game state is
 * global, runs within a process have to follow one another.
 */
#include "field_run.h"

#include <numeric>

#include "core/control_data.h"
#include "core/control_games.h"
#include "field/game_header.h"
#include "field/game_level.h"
#include "field/mission_tab.h"
#include "platform/app/engine.h"
#include "platform/random.h"
#include "platform/scene/scene_manager.h"

namespace {
constexpr float kMaxSeconds = 600;       // a level or mission that lasts longer does not end
constexpr float kMaxEndlessSeconds = 900;

int modeOf(FieldSet set) {
    switch (set) {
        case FieldSet::Levels: return MODE_PLAY;
        case FieldSet::Missions: return MODE_MISSION;
        case FieldSet::Endless: return MODE_ENDLESS;
    }
    return MODE_PLAY;
}

// All three items are written in both cases, so nothing carries over from the run before.
void setProfile(bool items) {
    ControlData* data = ControlData::mControlData;
    data->runItemLvSet(ControlData::ItemIce, items ? kItemProfileLevel : 1);
    data->runItemLvSet(ControlData::ItemFire, items ? kItemProfileLevel : 0);
    data->runItemLvSet(ControlData::ItemBomb, items ? 1 : 0);
}

// An empty row list counts as met, while a null row counts as unmet.
bool allTargetsMet() {
    if (!MissionTab::mMissionTab) return false;
    for (const MissionTabItem* row : MissionTab::mMissionTab->arrItemTabs)
        if (!row || !row->isCompleted) return false;
    return true;
}

// r.plan must be filled in first, as it decides what is summed: for levels and endless, turn
// amounts of 3, 5 and 4 list 12 bugs.
void countContent(const GameLevel& level, RunResult& r) {
    r.glass = static_cast<int>(level.arrGlass.size());
    r.traps = static_cast<int>(level.arrTrap.size());
    r.leaves = static_cast<int>(level.arrLeaf.size());
    r.listed = r.plan.set == FieldSet::Missions
                   ? static_cast<int>(level.arrMissionBug.size())
                   : std::accumulate(level.arrTurnAmount.begin(), level.arrTurnAmount.end(), 0);
}
}  // namespace

RunResult playRun(Engine& engine, const RunPlan& plan, const FieldSkill& skill) {
    RunResult r;
    r.plan = plan;
    const float dt = engine.options().frameSeconds;
    // Mission 12 with seed 3 gives 100000 + 1200 + 3 = 101203. Player and items are left out, so
    // both players face the same game seed. Keys stay distinct while seeds are below 100 and
    // numbers below 1000.
    const unsigned key = static_cast<unsigned>(static_cast<int>(plan.set) * 100000 + plan.number * 100 + plan.seed);
    setProfile(plan.items);
    ControlGames::mCG->mMode = modeOf(plan.set);
    ControlGames::mCG->isMissionMode = plan.set == FieldSet::Missions;
    ControlData::mControlData->inLvPlay = plan.number < 1 ? 1 : plan.number;
    Random::seed(key);
    if (!SceneManager::loadNow("SceneGames")) {
        r.fault = "the playing scene does not load";
        return r;
    }
    // The start-up and the intro; a level that is not ready ends instead.
    ControlGames::mCG->mStatus = GAMES_BEGIN;
    for (int i = 0; i < 600 && gameStatus() == GAMES_BEGIN; ++i) engine.step(dt);
    GameLevel* level = GameLevel::mGL;
    GameHeader* header = GameHeader::mGH;
    if (gameStatus() != GAMES_PLAY || !level || !header) {
        r.fault = "play does not begin";
        return r;
    }
    countContent(*level, r);
    // Doubling the key leaves room for the player's 0 or 1, so the two players draw different aim
    // errors from one key.
    FieldPlayer player(skill, key * 2 + static_cast<unsigned>(plan.player));
    const float limit = plan.set == FieldSet::Endless ? kMaxEndlessSeconds : kMaxSeconds;
    float t = 0;
    while (gameStatus() == GAMES_PLAY && t < limit) {
        player.think(t, dt);
        // Read before the step, since observe() needs the hearts from both sides of the frame.
        const int before = header->inHeart;
        engine.step(dt);
        t += dt;
        player.observe(t, before, header->inHeart);
    }
    r.tally = player.tally();
    r.seconds = t;
    r.score = header->inScore;
    r.hearts = gameStatus() == GAME_BUY_LIFE ? 0 : header->inHeart;
    // A mission needs every row completed besides a normal end, and a level needs a heart left.
    // Endless has no win, so won stays false.
    if (plan.set == FieldSet::Missions) r.won = gameStatus() == GAMES_END && allTargetsMet();
    else if (plan.set == FieldSet::Levels) r.won = gameStatus() == GAMES_END && r.hearts > 0;
    // Reaching the limit is an ordinary end for endless but a fault for the other sets.
    if (t >= limit && plan.set != FieldSet::Endless) r.fault = "the run does not end";
    return r;
}
