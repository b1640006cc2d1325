#pragma once
#include <string>

#include "field_player.h"

class Engine;

// The three field sets the checker plays.
enum class FieldSet { Levels, Missions, Endless };

// One run: which level, which player, which profile, which seed.
struct RunPlan {
    FieldSet set = FieldSet::Levels;
    int number = 1;       // level or mission number; endless: 0
    int player = 0;       // 0 good, 1 casual
    bool items = false;   // a profile that owns ice, fire and bomb at middling levels
    int seed = 0;
};

// What the level is made of and how the run went.
struct RunResult {
    RunPlan plan;
    int glass = 0, traps = 0, leaves = 0;
    int listed = 0;       // bugs the script lists: turns' amounts, or the mission list
    FieldTally tally;
    float seconds = 0;    // play time until the end
    bool won = false;
    int hearts = 0;       // left at the end
    int score = 0;
    std::string fault;    // set when the level could not be played
};

// The item levels of the owned-items profile.
inline constexpr int kItemProfileLevel = 15;

// Plays one run in the running engine.
RunResult playRun(Engine& engine, const RunPlan& plan, const FieldSkill& skill);
