#pragma once
#include <string>
#include <vector>

#include "field_run.h"

// Every run of one level or mission, by player.
struct LevelRuns {
    FieldSet set = FieldSet::Levels;
    int number = 0;
    std::vector<RunResult> good, casual;

    const RunResult& content() const { return good.front(); }
    const std::vector<RunResult>& of(int player) const { return player == 0 ? good : casual; }
    int wins(int player, int profile = -1) const;  // profile -1: both
    int runs(int player, int profile = -1) const;
    float winRate(int player) const;
    float mean(int player, float (*value)(const RunResult&)) const;
};

// The runs grouped by level, in level order, for one set.
std::vector<LevelRuns> groupRuns(const std::vector<RunResult>& results, FieldSet set);

// The casual player's win rate, averaged over five neighbouring levels.
std::vector<float> smoothedCasual(const std::vector<LevelRuns>& levels);

// The checks of one set; each failure is one line. The checks of the set's
// shape (the casual curve; for levels, the last ten) need the whole set.
std::vector<std::string> checkSet(const std::vector<LevelRuns>& levels, int seeds, bool whole);

// Bounds of the checks, for the report.
inline constexpr int kEasyLevels = 10, kEasyMissions = 5, kLastLevels = 10;
inline constexpr float kMaxSmoothedDrop = 0.3f, kLastCasualShare = 0.5f;
