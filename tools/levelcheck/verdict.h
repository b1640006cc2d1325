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

// The casual player's win rate, averaged over five neighbouring levels (a
// centred window, shorter at the ends): the curve of the plot.
std::vector<float> smoothedCasual(const std::vector<LevelRuns>& levels);

// The casual player's win rate over each block of five levels in turn (1-5,
// 6-10, ...; the last block may be shorter). A centred average cannot drop by
// more than a fifth from one level to the next, so walls are looked for here.
struct Block {
    int first = 0, last = 0;
    float casualRate = 0;
};
std::vector<Block> casualBlocks(const std::vector<LevelRuns>& levels);

// The checks of one set; each failure is one line. The checks of the set's
// shape (the casual curve; for levels, the last ten) need the whole set.
std::vector<std::string> checkSet(const std::vector<LevelRuns>& levels, int seeds, bool whole);

// A share as a whole percentage, "85%".
std::string percentText(float share);

// Bounds of the checks, for the report.
inline constexpr int kEasyLevels = 10, kEasyMissions = 5, kLastLevels = 10;
inline constexpr float kMaxBlockDrop = 0.3f, kLastCasualShare = 0.5f;
