// The shipped field levels (GL1..GL80) and missions (GM1..GM50): every script
// holds only its mode's commands with sound operands (groups that exist, bug
// kinds a script may name, rising turn times, positions on the field, mission
// targets the list can meet with bugs to spare); every level starts in the
// real playing scene without a content fault, with its lists as its script
// says; and the level selects offer exactly these levels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <utility>

#include "core/control_data.h"
#include "core/control_games.h"
#include "core/object_groups.h"
#include "field/game_level.h"
#include "field/level_script.h"
#include "field/mission_tab.h"
#include "field/object_glass.h"
#include "field/object_item.h"
#include "field/object_leaf.h"
#include "field/object_trap.h"
#include "game_fixture.h"
#include "platform/object/rect_transform.h"
#include "platform/scene/prefab.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "screens/control_notify.h"
#include "screens/scene_level.h"

namespace {

// The two sets of field levels, by mode.
struct FieldLevelSet {
    const char* prefix;  // template "GL7", "GM7"
    int count;
    int mode;
    std::set<std::string> commands;  // the script commands of the mode
    const char* selectScene;
};

const FieldLevelSet kFieldLevelSets[] = {
    {"GL", ControlData::LV_MAX, MODE_PLAY, {"T", "G", "D", "L"}, "SceneLevel"},
    {"GM", ControlData::LV_MISSION_MAX, MODE_MISSION, {"B", "MT", "G", "D", "L"}, "SceneLvMission"},
};

// The field, in anchored positions of its layers.
constexpr int kScriptFieldHalfWidth = 380;
constexpr int kScriptFieldHalfHeight = 720;

// A field level's script, command by command, as the level reader takes it.
struct FieldScript {
    struct Turn {
        int time, group, amount;
    };
    struct Placed {
        int x, y;
    };
    struct Count {
        int id, amount;
    };
    std::vector<Turn> turns;                            // T
    std::map<std::string, std::vector<Placed>> placed;  // G, D, L
    std::vector<Count> bugs, targets;                   // B, MT
    std::string fault;                                  // the first token the mode would not take
};

FieldScript readFieldScript(const std::string& text, const std::set<std::string>& commands) {
    FieldScript s;
    const std::vector<std::string> t = splitLevelScript(text);
    for (size_t i = 0; i < t.size();) {
        const std::string at = "token " + std::to_string(i) + " \"" + t[i] + "\"";
        const int count = scriptOperandCount(t[i]);
        if (count == kScriptUnknown) {
            s.fault = at + " is no command";
            return s;
        }
        if (!commands.count(t[i])) {
            s.fault = at + " is no command of this mode";
            return s;
        }
        int v[kScriptMaxOperands] = {};
        for (int k = 1; k <= count; ++k)
            if (i + k >= t.size() || !parseScriptInt(t[i + k], v[k - 1])) {
                s.fault = at + " lacks a number as operand " + std::to_string(k);
                return s;
            }
        if (t[i] == "T") s.turns.push_back({v[0], v[1], v[2]});
        else if (t[i] == "B") s.bugs.push_back({v[0], v[1]});
        else if (t[i] == "MT") s.targets.push_back({v[0], v[1]});
        else s.placed[t[i]].push_back({v[0], v[1]});
        i += static_cast<size_t>(count) + 1;
    }
    return s;
}

std::string fieldLevelPath(const FieldLevelSet& set, int level) { return set.prefix + std::to_string(level); }

std::string fieldScriptText(const std::string& path) {
    const Prefab p = Resources::load(path);
    const Json* node = p ? &p.data() : nullptr;
    for (const char* key : {"components", "GameLevel"})
        node = node && node->is_object() && node->contains(key) ? &(*node)[key] : nullptr;
    return node && node->is_object() ? node->value("mTextLevels", "") : "";
}

// A kind a script may name: 0..13 but the small spider, which only a big one's death brings.
bool isNameableKind(int id) { return id >= 0 && id < ControlData::BUG_MAX && id != ControlData::BUG_SPIDER_SMALL; }

// Lines of a level that cannot be played: its runner's and loader's faults
// ("level GL7: ..."), and faults of the data files it builds.
std::vector<std::string> levelFaultLines() {
    std::vector<std::string> out;
    for (const std::string& line : Log::drain())
        if (line.rfind("level ", 0) == 0 || line.find(".json") != std::string::npos ||
            line.find("no template") != std::string::npos || line.find("cannot") != std::string::npos)
            out.push_back(line);
    return out;
}

class FieldScriptTest : public AssetsWorldTest {
protected:
    FieldScriptTest() : AssetsWorldTest(SWATTER_DEFAULT_ASSETS) {}
};

TEST_F(FieldScriptTest, EveryScriptHoldsItsModesCommandsOnTheFieldAndTargetsWithSlack) {
    for (const FieldLevelSet& set : kFieldLevelSets) {
        for (int level = 1; level <= set.count; ++level) {
            const std::string path = fieldLevelPath(set, level);
            const std::string text = fieldScriptText(path);
            if (text.empty()) {
                ADD_FAILURE() << path << ": no level template, or no script in it";
                continue;
            }
            const FieldScript s = readFieldScript(text, set.commands);
            EXPECT_EQ(s.fault, "") << path << ": " << text;
            if (set.mode == MODE_PLAY) {
                EXPECT_FALSE(s.turns.empty()) << path << ": no turn";
            } else {
                EXPECT_FALSE(s.bugs.empty()) << path << ": no mission bug";
                EXPECT_FALSE(s.targets.empty()) << path << ": no mission target (the first kill would win)";
            }
            for (size_t k = 0; k < s.turns.size(); ++k) {
                const FieldScript::Turn& turn = s.turns[k];
                EXPECT_TRUE(turn.group >= 0 && turn.group < OBJECT_GROUP_COUNT)
                    << path << ": turn " << k << " group " << turn.group;
                EXPECT_GE(turn.amount, 1) << path << ": turn " << k << " places no bug";
                if (k > 0) {
                    EXPECT_GT(turn.time, s.turns[k - 1].time) << path << ": turn " << k << " does not come later";
                }
            }
            std::map<int, int> listed;  // kind -> bugs in the mission list
            for (const FieldScript::Count& b : s.bugs) {
                EXPECT_TRUE(isNameableKind(b.id)) << path << ": B names kind " << b.id;
                EXPECT_GE(b.amount, 1) << path << ": B " << b.id << " adds no bug";
                listed[b.id] += b.amount;
            }
            for (const FieldScript::Count& mt : s.targets) {
                EXPECT_TRUE(isNameableKind(mt.id)) << path << ": MT names kind " << mt.id;
                EXPECT_GE(mt.amount, 1) << path << ": MT " << mt.id << " is met at once";
                EXPECT_GT(listed[mt.id], mt.amount)
                    << path << ": target " << mt.amount << " of kind " << mt.id << " with " << listed[mt.id]
                    << " in the list leaves no bug to miss";
            }
            for (const auto& [cmd, where] : s.placed)
                for (const FieldScript::Placed& p : where)
                    EXPECT_TRUE(std::abs(p.x) <= kScriptFieldHalfWidth && std::abs(p.y) <= kScriptFieldHalfHeight)
                        << path << ": " << cmd << " " << p.x << " " << p.y << " is off the field";
        }
        EXPECT_FALSE(Resources::load(fieldLevelPath(set, set.count + 1))) << set.prefix << ": a level past the last";
    }
}

// The real game: the loading scene's controllers, then the playing scene or a
// level select, as the menu opens them.
class FieldGameTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Assets::setRoot(SWATTER_DEFAULT_ASSETS);
        ASSERT_TRUE(SceneManager::loadNow("SceneLoading"));
        frame();
        ASSERT_NE(ControlGames::mCG, nullptr);
        ASSERT_NE(ControlData::mControlData, nullptr);
        Log::drain();
    }
    void TearDown() override {
        world.clearScene();
        GameTest::TearDown();
    }
    // Frames until the start intro is over (about 1.3 s): whether play began.
    bool untilPlay() {
        frame();  // the level runner's first frame sets GAMES_BEGIN
        for (int f = 0; f < 240 && ControlGames::mCG->mStatus == GAMES_BEGIN; ++f) frame();
        return ControlGames::mCG->mStatus == GAMES_PLAY;
    }
    static bool noticeShown() {
        return ControlNotify::mControlNotify && ControlNotify::mControlNotify->gameObject()->activeInHierarchy();
    }
};

// Where glass panes, traps or leaves stand on their layer (pairs print in a failed check).
using FieldSpots = std::vector<std::pair<float, float>>;

template <class T>
FieldSpots spotsOf(const std::vector<T*>& objects) {
    FieldSpots out;
    for (const T* o : objects) {
        const Vec2 at = o ? o->rect().anchoredPosition : Vec2{1e9f, 1e9f};
        out.emplace_back(at.x, at.y);
    }
    return out;
}

FieldSpots scriptedSpots(const FieldScript& s, const std::string& cmd) {
    FieldSpots out;
    auto it = s.placed.find(cmd);
    if (it != s.placed.end())
        for (const FieldScript::Placed& p : it->second)
            out.emplace_back(static_cast<float>(p.x), static_cast<float>(p.y));
    return out;
}

// The kinds the level may place: those of its turns' groups (a robot over the
// cap stands in as a kind 0..3) or its mission list, and small spiders from big ones.
std::set<int> kindsToPlace(const FieldScript& s, const std::map<int, std::vector<int>>& groups) {
    std::set<int> kinds;
    for (const FieldScript::Turn& turn : s.turns) {
        auto g = groups.find(turn.group);
        if (g != groups.end()) kinds.insert(g->second.begin(), g->second.end());
    }
    if (kinds.count(ControlData::BUG_ROBOT)) kinds.insert({0, 1, 2, 3});
    for (const FieldScript::Count& b : s.bugs) kinds.insert(b.id);
    if (kinds.count(ControlData::BUG_SPIDER_BIG)) kinds.insert(ControlData::BUG_SPIDER_SMALL);
    return kinds;
}

TEST_F(FieldGameTest, EveryLevelStartsWithoutAFaultAndHoldsWhatItsScriptSays) {
    for (const FieldLevelSet& set : kFieldLevelSets) {
        for (int level = 1; level <= set.count; ++level) {
            const std::string path = fieldLevelPath(set, level);
            const FieldScript s = readFieldScript(fieldScriptText(path), set.commands);
            ControlGames::mCG->mMode = set.mode;
            ControlData::mControlData->inLvPlay = level;
            ASSERT_TRUE(SceneManager::loadNow("SceneGames"));
            const bool played = untilPlay();
            EXPECT_TRUE(played) << path << ": the intro ended in state " << ControlGames::mCG->mStatus;
            EXPECT_FALSE(noticeShown()) << path << ": the not-ready notice is up";
            EXPECT_EQ(levelFaultLines(), std::vector<std::string>{}) << path;
            const GameLevel* runner = GameLevel::mGL;
            if (!played || !runner) continue;
            EXPECT_EQ(runner->gameObject()->name, path) << "the runner of " << path << " is named otherwise";

            std::vector<int> times, groups, amounts;
            for (const FieldScript::Turn& turn : s.turns) {
                times.push_back(turn.time - 4);
                groups.push_back(turn.group);
                amounts.push_back(turn.amount);
            }
            EXPECT_EQ(runner->arrTurnTime, times) << path;
            EXPECT_EQ(runner->arrTurnIDGroup, groups) << path;
            EXPECT_EQ(runner->arrTurnAmount, amounts) << path;
            EXPECT_EQ(spotsOf(runner->arrGlass), scriptedSpots(s, "G")) << path << ": glass panes";
            EXPECT_EQ(spotsOf(runner->arrTrap), scriptedSpots(s, "D")) << path << ": traps";
            EXPECT_EQ(spotsOf(runner->arrLeaf), scriptedSpots(s, "L")) << path << ": leaves";
            for (int kind : kindsToPlace(s, ControlGames::mCG->arrGroupObject))
                EXPECT_TRUE(runner->arrGOI.count(kind)) << path << ": kind " << kind << " is not loaded";

            // The mission list, counting what its first frame of play may have placed.
            std::map<int, int> listed, scripted;
            for (int id : runner->arrMissionBug) ++listed[id];
            for (const ObjectItem* bug : runner->arrItem)
                if (bug) ++listed[bug->inBug];
            for (const FieldScript::Count& b : s.bugs) scripted[b.id] += b.amount;
            EXPECT_EQ(listed, scripted) << path << ": mission list by kind";
            if (set.mode != MODE_MISSION) continue;
            const MissionTab* tab = MissionTab::mMissionTab;
            if (!tab) {
                ADD_FAILURE() << path << ": no mission panel";
                continue;
            }
            std::vector<std::pair<int, int>> rows, targets;
            for (const MissionTabItem* row : tab->arrItemTabs)
                if (row) rows.emplace_back(row->inBug, row->mAmountMax);
            for (const FieldScript::Count& mt : s.targets) targets.emplace_back(mt.id, mt.amount);
            EXPECT_EQ(rows, targets) << path << ": mission rows (kind, kills)";
        }
    }
}

TEST_F(FieldGameTest, EachLevelSelectOffersEveryLevelAndItsLastButtonPlaysIt) {
    for (const FieldLevelSet& set : kFieldLevelSets) {
        ControlGames::mCG->mMode = set.mode;
        ControlData::mControlData->inLvMax = ControlData::LV_MAX;
        ControlData::mControlData->inLvMaxMission = ControlData::LV_MISSION_MAX;
        ASSERT_TRUE(SceneManager::loadNow(set.selectScene));
        frame();
        frame();  // the buttons clone in the select's start and start in the next frame
        std::vector<Component*> live;
        world.collect(live, true);
        std::map<int, SceneLevelBtn*> buttons;
        int found = 0;
        for (Component* c : live)
            if (auto* btn = dynamic_cast<SceneLevelBtn*>(c)) {
                ++found;
                buttons[btn->inL] = btn;
            }
        EXPECT_EQ(found, set.count) << set.selectScene << ": level buttons";
        ASSERT_EQ(buttons.size(), static_cast<size_t>(set.count)) << set.selectScene << ": distinct levels";
        EXPECT_EQ(buttons.begin()->first, 1) << set.selectScene;
        EXPECT_EQ(buttons.rbegin()->first, set.count) << set.selectScene;
        for (const auto& [level, btn] : buttons) {
            const std::string path = fieldLevelPath(set, level);
            const Button* press = btn->getComponent<Button>();
            EXPECT_TRUE(press && press->interactable) << set.selectScene << ": level " << level << " cannot be pressed";
            EXPECT_TRUE(Resources::load(path)) << set.selectScene << ": level " << level << " has no template " << path;
        }
        // The last level, pressed as a player presses it.
        Button* last = buttons.rbegin()->second->getComponent<Button>();
        ASSERT_NE(last, nullptr);
        last->click();
        frame();  // the scene request is carried out at the end of the frame
        EXPECT_EQ(ControlData::mControlData->inLvPlay, set.count) << set.selectScene;
        EXPECT_TRUE(untilPlay()) << set.selectScene << ": level " << set.count << " does not play";
        EXPECT_EQ(levelFaultLines(), std::vector<std::string>{}) << set.selectScene;
        const GameLevel* runner = GameLevel::mGL;
        EXPECT_EQ(runner ? runner->gameObject()->name : "no level", fieldLevelPath(set, set.count)) << set.selectScene;
    }
}

}  // namespace
