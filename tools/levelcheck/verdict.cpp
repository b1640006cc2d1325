/*
 * Groups raw runs by level and judges whether a set is as hard as intended. groupRuns builds the
 * LevelRuns that the statistics, the curves and checkSet work on. checkSet first looks at single
 * runs and levels, then, for a whole set, at how the casual win rate moves across blocks of five.
 * Failures are collected as text lines, so one bad level does not hide the next.
 */
#include "verdict.h"

#include <algorithm>
#include <cmath>
#include <map>

// A player without runs gives a mean of 0 instead of a division by zero.
float LevelRuns::mean(int player, float (*value)(const RunResult&)) const {
    const std::vector<RunResult>& rs = of(player);
    float sum = 0;
    for (const RunResult& r : rs) sum += value(r);
    return rs.empty() ? 0 : sum / static_cast<float>(rs.size());
}

// A negative profile counts both; 1 keeps the runs with items and 0 those with a fresh profile.
int LevelRuns::wins(int player, int profile) const {
    const std::vector<RunResult>& rs = of(player);
    return static_cast<int>(std::count_if(rs.begin(), rs.end(), [profile](const RunResult& r) {
        return r.won && (profile < 0 || r.plan.items == (profile == 1));
    }));
}

int LevelRuns::runs(int player, int profile) const {
    const std::vector<RunResult>& rs = of(player);
    return static_cast<int>(std::count_if(rs.begin(), rs.end(), [profile](const RunResult& r) {
        return profile < 0 || r.plan.items == (profile == 1);
    }));
}

// Pools both profiles: 9 wins in 10 runs give 0.9. Without runs the rate is 0, which reads the
// same as losing them all.
float LevelRuns::winRate(int player) const {
    const int n = runs(player);
    return n ? static_cast<float>(wins(player)) / static_cast<float>(n) : 0;
}

std::vector<LevelRuns> groupRuns(const std::vector<RunResult>& results, FieldSet set) {
    // The map sorts by number, so the levels come out in order however the results were arranged;
    // the curves and blocks rely on that.
    std::map<int, LevelRuns> byNumber;
    for (const RunResult& r : results) {
        if (r.plan.set != set) continue;
        LevelRuns& l = byNumber[r.plan.number];
        l.set = set;
        l.number = r.plan.number;
        (r.plan.player == 0 ? l.good : l.casual).push_back(r);
    }
    std::vector<LevelRuns> out;
    // A level that lacks either player's runs is left out, so content() can take the first good
    // run and the win rates have runs behind them.
    for (auto& [number, l] : byNumber)
        if (!l.good.empty() && !l.casual.empty()) out.push_back(std::move(l));
    return out;
}

std::vector<float> smoothedCasual(const std::vector<LevelRuns>& levels) {
    std::vector<float> out;
    const int n = static_cast<int>(levels.size());
    for (int i = 0; i < n; ++i) {
        // The window shrinks at the ends: index 0 averages 3 levels, index 1 averages 4 and index
        // 2 the full 5. The divisor follows the window's real size.
        const int lo = std::max(0, i - 2), hi = std::min(n - 1, i + 2);
        float sum = 0;
        for (int j = lo; j <= hi; ++j) sum += levels[static_cast<size_t>(j)].winRate(1);
        out.push_back(sum / static_cast<float>(hi - lo + 1));
    }
    return out;
}

std::vector<Block> casualBlocks(const std::vector<LevelRuns>& levels) {
    std::vector<Block> out;
    // Blocks go by position in the list: 12 levels make blocks of 5, 5 and 2. Wins and runs are
    // summed before dividing, so a level with more runs weighs more.
    for (size_t i = 0; i < levels.size(); i += 5) {
        const size_t end = std::min(levels.size(), i + 5);
        int wins = 0, runs = 0;
        for (size_t j = i; j < end; ++j) wins += levels[j].wins(1), runs += levels[j].runs(1);
        out.push_back({levels[i].number, levels[end - 1].number, runs ? static_cast<float>(wins) / static_cast<float>(runs) : 0});
    }
    return out;
}

std::string percentText(float share) { return std::to_string(static_cast<int>(std::lround(share * 100))) + "%"; }

namespace {

// An end the player had no part in: a win with no bug, or a loss with nothing escaped and no heart lost to a tap.
std::string endWithoutThePlayer(const RunResult& r) {
    // Tested before the fault, so a win without bugs is reported even when the run also carries a
    // fault.
    if (r.won && r.tally.bugs == 0) return "won with no bug on the field";
    // A loss with a fault already has its own line from checkRuns.
    if (r.won || !r.fault.empty()) return "";
    // A lost mission with hearts left ended because its list ran out. Only escaped targets explain
    // that, so other escapes do not count; any other loss needs an escape or a heart lost to a
    // tap.
    const bool missionListRanOut = r.plan.set == FieldSet::Missions && r.hearts > 0;
    if (missionListRanOut && r.tally.targetEscapes == 0)
        return "the mission list ran out with no target escaped";
    if (!missionListRanOut && r.tally.escapes == 0 && r.tally.heartsLostToTaps == 0)
        return "lost with no bug escaped and no heart lost to a tap";
    return "";
}

// Puts level, player, seed and profile before each complaint, as in "level 12: good player, seed
// 0: ". A single run can add two lines, a fault and an unearned end.
void checkRuns(const LevelRuns& l, const std::string& name, std::vector<std::string>& out) {
    for (int player = 0; player < 2; ++player)
        for (const RunResult& r : l.of(player)) {
            const std::string who = name + (player == 0 ? "good" : "casual") + " player, seed " +
                                    std::to_string(r.plan.seed) + (r.plan.items ? " with items" : "") + ": ";
            if (!r.fault.empty()) out.push_back(who + r.fault);
            const std::string alone = endWithoutThePlayer(r);
            if (!alone.empty()) out.push_back(who + alone);
        }
}
}  // namespace

std::vector<std::string> checkSet(const std::vector<LevelRuns>& levels, int seeds, bool whole) {
    std::vector<std::string> out;
    if (levels.empty()) return out;
    const bool missions = levels.front().set == FieldSet::Missions;
    const std::string kind = missions ? "mission " : "level ";
    const int easy = missions ? kEasyMissions : kEasyLevels;
    // Rounds four fifths up in whole numbers: 5 seeds need 4 wins, 3 need 3 and 1 needs 1.
    const int goodNeeds = (seeds * 4 + 4) / 5;  // 4 of 5 seeds
    for (const LevelRuns& l : levels) {
        const std::string name = kind + std::to_string(l.number) + ": ";
        checkRuns(l, name, out);
        // The profiles are judged apart, so wins with items cannot make up for losses with a fresh
        // profile.
        for (int profile = 0; profile < 2; ++profile)
            if (l.wins(0, profile) < goodNeeds)
                out.push_back(name + "the good player wins " + std::to_string(l.wins(0, profile)) + " of " +
                              std::to_string(l.runs(0, profile)) + (profile ? " with items" : " with a fresh profile"));
        if (l.number <= easy && l.wins(1) < l.runs(1))
            out.push_back(name + "the casual player loses " + std::to_string(l.runs(1) - l.wins(1)) + " of " +
                          std::to_string(l.runs(1)));
    }
    // Part of a set would give blocks and a last ten that mean something else, so the shape is
    // left unjudged.
    if (!whole) return out;
    const std::vector<Block> blocks = casualBlocks(levels);
    auto span = [&kind](const Block& b) { return kind + std::to_string(b.first) + "-" + std::to_string(b.last); };
    // Only a drop counts as a wall; a rise between neighbouring blocks passes.
    for (size_t i = 1; i < blocks.size(); ++i)
        if (blocks[i - 1].casualRate - blocks[i].casualRate > kMaxBlockDrop)
            out.push_back(span(blocks[i]) + ": a wall, the casual win rate drops from " +
                          percentText(blocks[i - 1].casualRate) + " to " + percentText(blocks[i].casualRate));
    // An equal rate fails too. With a single block, first and last are the same one and there is
    // nothing to compare.
    if (blocks.size() > 1 && blocks.back().casualRate >= blocks.front().casualRate)
        out.push_back(kind + "set: the casual win rate does not fall from the first five to the last");
    // Missions have no such limit. The size test also keeps the unsigned subtraction below from
    // wrapping round.
    if (!missions && static_cast<int>(levels.size()) >= kLastLevels) {
        int wins = 0, runs = 0;
        for (size_t i = levels.size() - kLastLevels; i < levels.size(); ++i)
            wins += levels[i].wins(1), runs += levels[i].runs(1);
        // Exactly half still passes: 50 of 100 is accepted, 51 is not.
        if (static_cast<float>(wins) > kLastCasualShare * static_cast<float>(runs))
            out.push_back(kind + "set: the casual player wins " + std::to_string(wins) + " of " + std::to_string(runs) +
                          " runs of the last ten levels, more than half");
    }
    return out;
}
