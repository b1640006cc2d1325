// The shipped lane levels and matrices: every level sets its target and its
// own speed (the speed stays in force for the rest of the run, so a level
// without one would play at the last level's), names only matrices that
// exist, at least four of them (a revive repeats the first four), and bug
// kinds a lane can take; every matrix lists distinct cells bottom row first.
#include <gtest/gtest.h>

#include <set>

#include "core/control_data.h"
#include "field/game_grid_tile.h"
#include "field/level_script.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "platform/object/game_object.h"
#include "platform/scene/prefab.h"
#include "probe.h"

namespace {

// Lane levels are numbered from 1 to this count, and the level test also checks that the number
// after the last does not load, so the count has to change together with the templates.
constexpr int kLaneLevels = 92;

class LaneContentTest : public AssetsWorldTest {
protected:
    LaneContentTest() : AssetsWorldTest(SWATTER_DEFAULT_ASSETS) {}
    // The commands of a level's script with their operands.
    struct Script {
        std::vector<int> targets, speeds, kinds, matrices;
        std::string fault;
    };
    // Walks the tokens command by command. An unknown command or a missing operand ends the walk
    // and returns what was read so far with the fault set; a known command that lanes do not use
    // sets the fault too, but the walk goes on behind its operands.
    static Script read(const std::string& text) {
        Script s;
        const std::vector<std::string> t = splitLevelScript(text);
        for (size_t i = 0; i < t.size();) {
            const int count = scriptOperandCount(t[i]);
            int v = 0;
            if (count == kScriptRun) {
                // A run command has no fixed operand count: it takes numbers until one fails to
                // parse or leaves 1 to kScriptTileMatrices. Scripts count matrices from 1 and
                // templates from 0, so "TMA 1 2 3 0" gives 0, 1 and 2, and the walk resumes at the
                // final 0.
                size_t j = i + 1;
                for (; j < t.size() && parseScriptInt(t[j], v) && v >= 1 && v <= kScriptTileMatrices; ++j)
                    s.matrices.push_back(v - 1);
                i = j;
                continue;
            }
            if (count < 0) {
                s.fault = "token " + std::to_string(i) + " \"" + t[i] + "\" is no command";
                return s;
            }
            std::vector<int> operands;
            for (int k = 1; k <= count; ++k) {
                if (i + k >= t.size() || !parseScriptInt(t[i + k], v)) {
                    s.fault = "token " + std::to_string(i) + " \"" + t[i] + "\" lacks an operand";
                    return s;
                }
                operands.push_back(v);
            }
            if (t[i] == "TST") s.targets.push_back(operands[0]);
            else if (t[i] == "TSP") s.speeds.push_back(operands[0]);
            else if (t[i] == "TBU") s.kinds.insert(s.kinds.end(), operands.begin(), operands.end());
            else s.fault = "\"" + t[i] + "\" is no lane command";
            // Steps over the command and its operands: a TBU at token 4 with two operands is
            // followed by the command at token 7.
            i += static_cast<size_t>(count) + 1;
        }
        return s;
    }
    // Gives null both when the template does not load and when its instance has no GameGridTile,
    // so one null check covers both in the tests.
    GameGridTile* matrix(int m) {
        const Prefab p = Resources::load("tile/GridTile" + std::to_string(m));
        GameObject* go = p ? Resources::instantiate(p, nullptr) : nullptr;
        return go ? go->getComponent<GameGridTile>() : nullptr;
    }
};

TEST_F(LaneContentTest, EveryLevelSetsATargetOneSpeedLaneKindsAndFourExistingMatrices) {
    std::set<int> used;
    for (int level = 1; level <= kLaneLevels; ++level) {
        const std::string path = "tm/MapTile" + std::to_string(level);
        const Prefab p = Resources::load(path);
        ASSERT_TRUE(p) << path;
        const Json& runner = p.data()["components"]["GameLevel"];
        // A runner without a script reads as empty text, which yields no target and so fails the
        // next assertion.
        const Script s = read(runner.value("mTextLevels", ""));
        EXPECT_EQ(s.fault, "") << path;
        // The sizes are asserted, not just expected, because the following line reads element 0.
        ASSERT_EQ(s.targets.size(), 1u) << path;
        EXPECT_GT(s.targets[0], 0) << path;
        ASSERT_EQ(s.speeds.size(), 1u) << path << ": exactly one speed";
        EXPECT_GT(s.speeds[0], 0) << path;
        EXPECT_EQ(s.kinds.size(), 2u) << path;
        for (int kind : s.kinds)
            EXPECT_TRUE(kind >= 0 && kind < ControlData::BUG_SPIDER_BIG)
                << path << ": kind " << kind << " splits, explodes or takes more than one tap";
        EXPECT_GE(s.matrices.size(), 4u) << path;
        for (int m : s.matrices) {
            EXPECT_NE(matrix(m), nullptr) << path << ": matrix " << m;
            used.insert(m);
        }
    }
    // Catches a level added without raising kLaneLevels, which the loop above would leave
    // unchecked.
    EXPECT_FALSE(Resources::load("tm/MapTile" + std::to_string(kLaneLevels + 1))) << "no lane level past the last";
    // The script reader only lets through numbers from 0 to kScriptTileMatrices - 1, so a set of
    // that size must hold each of them.
    EXPECT_EQ(used.size(), static_cast<size_t>(kScriptTileMatrices)) << "every matrix is played somewhere";
}

TEST_F(LaneContentTest, EveryMatrixListsDistinctCellsBottomRowFirst) {
    for (int m = 0; m < kScriptTileMatrices; ++m) {
        GameGridTile* grid = matrix(m);
        ASSERT_NE(grid, nullptr) << m;
        std::set<int> cells;
        int ordinary = 0, row = 0;
        for (const TilePath& c : grid->arrGrid) {
            EXPECT_TRUE(c.mIndex >= 0 && c.mIndex < 16) << m << ": cell " << c.mIndex;
            EXPECT_TRUE(c.mIsBomb == 0 || c.mIsBomb == 1) << m;
            EXPECT_TRUE(cells.insert(c.mIndex).second) << m << ": cell " << c.mIndex << " twice";
            // Cells are numbered four to a row, so the row is the index divided by 4. Cells 5, 4,
            // 9 pass with rows 1, 1, 2, since the order within a row is free; 9 followed by 5
            // fails.
            EXPECT_GE(c.mIndex / 4, row) << m << ": a lower row after a higher one";
            row = c.mIndex / 4;
            ordinary += c.mIsBomb == 0;
        }
        EXPECT_GT(ordinary, 0) << m << ": nothing to score";
    }
    // Matrices are numbered from 0, so the count itself is the first number that must not load.
    EXPECT_FALSE(Resources::load("tile/GridTile" + std::to_string(kScriptTileMatrices)));
}

}  // namespace
