#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/control_data.h"
#include "core/level_script.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "platform/object/invoke.h"
#include "platform/object/type_ops.h"
#include "platform/scene/prefab.h"
#include "platform/scene/scene_manager.h"
#include "probe.h"
#include "screens/control_audio.h"

namespace {
namespace fs = std::filesystem;

// Every template and scene the game ships builds without a single fault:
// no unknown component, field, template, picture, sound or object reference.
class ContentTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Assets::setRoot(SWATTER_DEFAULT_ASSETS);
        Log::setQuiet(true);
        Log::drain();
    }
    void TearDown() override {
        Log::setQuiet(false);
        WorldTest::TearDown();
    }
    static std::vector<std::string> files(const std::string& folder) {
        std::vector<std::string> out;
        const fs::path root = fs::path(SWATTER_DEFAULT_ASSETS) / folder;
        for (const auto& e : fs::recursive_directory_iterator(root))
            if (e.is_regular_file() && e.path().extension() == ".json")
                out.push_back(fs::relative(e.path(), root).replace_extension("").string());
        std::sort(out.begin(), out.end());
        return out;
    }
    // Build-time faults name their data file; runtime lines (a missing level's notice) do not matter here.
    static std::vector<std::string> faults() {
        std::vector<std::string> out;
        for (const std::string& line : Log::drain())
            if (line.find(".json") != std::string::npos || line.find("no template") != std::string::npos ||
                line.find("cannot") != std::string::npos)
                out.push_back(line);
        return out;
    }
    // Every shipped data file with its bases merged in: "templates/P/OI3.json"
    // and each object of a scene, as the builder reads them.
    static std::vector<std::pair<std::string, Json>> mergedFiles() {
        std::vector<std::pair<std::string, Json>> out;
        for (const std::string& path : files("templates")) {
            const Prefab p = Resources::load(path);
            EXPECT_TRUE(p) << path;
            if (p) out.emplace_back("templates/" + path + ".json", p.data());
        }
        for (const std::string& name : files("scenes")) {
            const std::string file = "scenes/" + name + ".json";
            Json scene, nodes = Json::array();
            std::string error;
            EXPECT_TRUE(Assets::readJson(file, scene, error)) << error;
            for (Json node : scene.value("objects", Json::array())) {
                EXPECT_TRUE(Resources::expandBases(node, file, error)) << error;
                nodes.push_back(std::move(node));
            }
            out.emplace_back(file, Json{{"name", ""}, {"children", nodes}});
        }
        return out;
    }
    // Calls fn(path, node) on a node and every node below it; paths join names with "/".
    static void forEachNode(const Json& node, const std::string& path,
                            const std::function<void(const std::string&, const Json&)>& fn) {
        fn(path, node);
        for (const Json& child : node.value("children", Json::array())) {
            const std::string name = child.value("name", "?");
            forEachNode(child, path.empty() ? name : path + "/" + name, fn);
        }
    }
};

TEST_F(ContentTest, EveryTemplateBuilds) {
    const auto templates = files("templates");
    ASSERT_GT(templates.size(), 50u);
    for (const std::string& path : templates) {
        Prefab p = Resources::load(path);
        ASSERT_TRUE(p) << path;
        GameObject* go = Resources::instantiate(p, nullptr);
        EXPECT_NE(go, nullptr) << path;
        EXPECT_EQ(faults(), std::vector<std::string>{}) << path;
        world.destroy(go);
        world.flushDestroyed();
    }
}

TEST_F(ContentTest, EverySceneLoads) {
    for (const std::string& name : files("scenes")) {
        EXPECT_TRUE(SceneManager::loadNow(name)) << name;
        EXPECT_EQ(faults(), std::vector<std::string>{}) << name;
    }
    world.clearScene();
}

TEST_F(ContentTest, EveryButtonActionNamesAnOperationWithItsArguments) {
    int actions = 0;
    for (const auto& [file, root] : mergedFiles()) {
        forEachNode(root, root.value("name", ""), [&](const std::string& path, const Json& node) {
            const Json button = node.value("components", Json::object()).value("Button", Json::object());
            const Json onClick = button.value("onClick", Json::array());
            for (size_t k = 0; k < onClick.size(); ++k) {
                const Json& a = onClick[k];
                const std::string where = file + " " + path + " onClick " + std::to_string(k) + " " + a.dump();
                const ClassInfo* info = ClassRegistry::find(a.value("component", ""));
                const OpInfo* op = info ? info->findOp(a.value("op", "")) : nullptr;
                const Json args = a.value("args", Json::array());
                ++actions;
                if (!info) ADD_FAILURE() << where << ": no such component";
                else if (!op) ADD_FAILURE() << where << ": " << info->name << " has no such operation";
                else EXPECT_EQ(static_cast<int>(args.is_array() ? args.size() : 0), op->arity) << where << ": argument count";
            }
        });
    }
    EXPECT_GT(actions, 15);
}

// A level script as the reader walks it: a command takes its operands, TMA
// the numbers 1..78 after it; the first token it would not take is the fault.
std::string levelScriptFault(const std::vector<std::string>& t) {
    auto fault = [&](size_t k, const char* why) { return "token " + std::to_string(k) + " \"" + t[k] + "\" " + why; };
    int v = 0;
    for (size_t i = 0; i < t.size();) {
        const int count = scriptOperandCount(t[i]);
        if (count == kScriptUnknown) return fault(i, "is not a command");
        if (count == kScriptRun) {
            if (i + 1 == t.size()) return fault(i, "has no number after it");
            for (++i; i < t.size(); ++i) {
                if (!parseScriptInt(t[i], v)) return fault(i, "is not a decimal integer");
                if (v < 1 || v > kScriptTileMatrices) break;
            }
            continue;
        }
        for (int k = 1; k <= count; ++k) {
            if (i + k >= t.size()) return fault(i, "is missing an operand at the end");
            if (!parseScriptInt(t[i + k], v)) return fault(i + k, "is not a decimal integer");
        }
        i += 1 + count;
    }
    return "";
}

TEST(LevelScriptWalk, FindsTheFirstTokenTheReaderWouldNotTake) {
    const std::pair<const char*, const char*> cases[] = {
        {"T 5 0 3 G 1 2 D 3 4 L 5 6 B 1 2 MT 0 6 TST 150 TSP 420 TBU 0 1 TMA 1 78", ""},
        {"T 5 0 3 X 1", "token 4 \"X\" is not a command"},
        {"TMA 1 2 79", "token 3 \"79\" is not a command"},  // the run ends; 79 reads as a command
        {"TMA 3 T 5 0 3", "token 2 \"T\" is not a decimal integer"},
        {"T 5 0", "token 0 \"T\" is missing an operand at the end"},
        {"G 1 x", "token 2 \"x\" is not a decimal integer"},
        {"T 5 0 3 ", "token 4 \"\" is not a command"},  // a trailing blank leaves an empty token
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(levelScriptFault(splitLevelScript(text)), want) << text;
}

TEST_F(ContentTest, EveryLevelScriptUsesOnlyCommandsTheReaderKnows) {
    int scripts = 0;
    for (const auto& [file, root] : mergedFiles()) {
        forEachNode(root, root.value("name", ""), [&](const std::string& path, const Json& node) {
            const Json level = node.value("components", Json::object()).value("GameLevel", Json::object());
            const std::string text = level.value("mTextLevels", "");
            if (text.empty()) return;
            ++scripts;
            EXPECT_EQ(levelScriptFault(splitLevelScript(text)), "") << file << " " << path;
        });
    }
    EXPECT_GE(scripts, 10);
}

TEST_F(ContentTest, EachSoundIndexPlaysTheFileOfItsRole) {
    ASSERT_TRUE(SceneManager::loadNow("SceneLoading"));
    const auto* audio = world.findComponent<ControlAudio>();
    ASSERT_NE(audio, nullptr);
    const std::pair<int, const char*> roles[] = {
        {ControlAudio::CLIP_LOSE, "sounds/lose.wav"},
        {ControlAudio::CLIP_FREEZE, "sounds/freeze.wav"},
        {ControlAudio::CLIP_HIT_FIRST + 0, "sounds/hit1.wav"},
        {ControlAudio::CLIP_HIT_FIRST + 1, "sounds/hit2.wav"},
        {ControlAudio::CLIP_HIT_FIRST + 2, "sounds/hit3.wav"},
        {ControlAudio::CLIP_HIT_FIRST + 3, "sounds/hit4.wav"},
        {ControlAudio::CLIP_HIT_FIRST + 4, "sounds/hit5.wav"},
        {ControlAudio::CLIP_WIN, "sounds/win.wav"},
        {ControlAudio::CLIP_LIGHTNING, "sounds/lightning.wav"},
        {ControlAudio::CLIP_COMBO, "sounds/combo.wav"},
        {ControlAudio::CLIP_READY_GO, "sounds/readygo.wav"},
        {ControlAudio::CLIP_BUTTON, "sounds/button.wav"},
        {ControlAudio::CLIP_EXPLOSION, "sounds/explosion.wav"},
    };
    static_assert(std::size(roles) == ControlAudio::CLIP_COUNT);
    std::vector<std::string> want(ControlAudio::CLIP_COUNT), got;
    for (const auto& [index, file] : roles) {
        EXPECT_TRUE(want.at(index).empty()) << "two roles on clip " << index;
        want.at(index) = file;
        EXPECT_TRUE(Assets::exists(file)) << file;
    }
    for (const AudioClip& clip : audio->mClip) got.push_back(clip.path());
    EXPECT_EQ(got, want);
    world.clearScene();
}

// A lane bug is its field bug turned round: the same components, fields and
// animations, apart from its name and rotation.
TEST_F(ContentTest, EachLaneBugIsItsFieldBugTurnedRound) {
    // References to the bug itself print as its name; they compare as ".".
    auto printed = [](GameObject* go) {
        Json out;
        for (const auto& c : go->components()) {
            Json j = componentToJson(c.get());
            j.erase("_name");
            for (auto it = j.begin(); it != j.end(); ++it)
                if (*it == go->name) *it = ".";
            out[c->classInfo().name] = j;
        }
        return out;
    };
    GameObject* base = Resources::instantiate(Resources::load("P/BugBase"), nullptr);
    ASSERT_NE(base, nullptr);
    const Json shared = componentToJson(base->getComponent<SkeletonAnimation>())["animations"];
    // The base's own list: names, rates and how many timing keys each has.
    const std::tuple<const char*, float, size_t> expected[] = {
        {"move", 8, 0}, {"move2", 10, 5}, {"move3", 15, 5}, {"explode", 12, 3}};
    ASSERT_EQ(shared.size(), std::size(expected));
    for (size_t k = 0; k < shared.size(); ++k) {
        EXPECT_EQ(shared[k]["name"], std::get<0>(expected[k]));
        EXPECT_EQ(shared[k]["fps"], std::get<1>(expected[k])) << std::get<0>(expected[k]);
        EXPECT_EQ(shared[k]["keys"].size(), std::get<2>(expected[k])) << std::get<0>(expected[k]);
    }
    for (int id = 0; id < ControlData::BUG_MAX; ++id) {
        const std::string n = std::to_string(id);
        GameObject* field = Resources::instantiate(Resources::load("P/OI" + n), nullptr);
        GameObject* lane = Resources::instantiate(Resources::load("P/OIL" + n), nullptr);
        ASSERT_TRUE(field && lane) << id;
        EXPECT_EQ(field->name, "OI" + n);
        EXPECT_EQ(lane->name, "OIL" + n);
        Json f = printed(field), l = printed(lane);
        EXPECT_EQ(f["RectTransform"]["localEulerAngles"], jsonOf("[0, 0, 0]")) << id;
        EXPECT_EQ(l["RectTransform"]["localEulerAngles"], jsonOf("[0, 0, 180]")) << id;
        l["RectTransform"]["localEulerAngles"] = f["RectTransform"]["localEulerAngles"];
        EXPECT_EQ(Json::diff(f, l), Json::array()) << "OIL" << id << " against OI" << id;
        EXPECT_EQ(f["ObjectItem"]["inBug"], id);

        // The shared timing comes from the base; the pictures are the bug's own.
        const Json& anims = f["SkeletonAnimation"]["animations"];
        ASSERT_EQ(anims.size(), shared.size()) << id;
        const std::string a = "art/bugs/bug" + n + ".svg", b = "art/bugs/bug" + n + "_b.svg";
        const size_t frameCounts[] = {2, 8, 6};
        for (size_t k = 0; k < anims.size(); ++k) {
            Json mine = anims[k], theirs = shared[k];
            if (k < 3) {
                ASSERT_EQ(mine["frames"].size(), frameCounts[k]) << id << " " << mine["name"];
                for (size_t i = 0; i < frameCounts[k]; ++i) EXPECT_EQ(mine["frames"][i], i % 2 ? b : a) << id;
                mine.erase("frames");
                theirs.erase("frames");
            }
            EXPECT_EQ(mine, theirs) << id;
        }
        world.destroy(field);
        world.destroy(lane);
    }
    world.destroy(base);
    world.flushDestroyed();
    EXPECT_EQ(faults(), std::vector<std::string>{});
}

// Hit points, radius and score are said once: a lane template adds only its
// turn, and a field bug does not repeat the base's values.
TEST_F(ContentTest, BugTemplatesSayEachValueOnce) {
    Json bugBase, field, lane;
    std::string error;
    ASSERT_TRUE(Assets::readJson("templates/P/BugBase.json", bugBase, error)) << error;
    const Json& defaults = bugBase["components"]["ObjectItem"];
    for (int id = 0; id < ControlData::BUG_MAX; ++id) {
        const std::string n = std::to_string(id);
        ASSERT_TRUE(Assets::readJson("templates/P/OI" + n + ".json", field, error)) << error;
        ASSERT_TRUE(Assets::readJson("templates/P/OIL" + n + ".json", lane, error)) << error;
        const Json turned = {{"base", "P/OI" + n}, {"name", "OIL" + n}, {"rect", {{"rotation", 180}}}};
        EXPECT_EQ(lane, turned) << "OIL" << n;
        const Json& mine = field["components"]["ObjectItem"];
        for (auto it = mine.begin(); it != mine.end(); ++it)
            EXPECT_FALSE(defaults.contains(it.key()) && defaults[it.key()] == *it) << "OI" << n << " repeats " << it.key();
    }
}

TEST_F(ContentTest, EveryRegisteredComponentIsCreatableAndPrintable) {
    GameObject* go = world.createObject("host");
    go->setActive(false);  // fields and printing only: no lifecycle
    for (const ClassInfo* info : ClassRegistry::all()) {
        if (!info->create || info->name == "RectTransform") continue;
        Component* c = go->addComponent(*info);
        ASSERT_NE(c, nullptr) << info->name;
        const Json j = componentToJson(c);
        for (const FieldInfo& f : info->fields) EXPECT_TRUE(j.contains(f.name)) << info->name << "." << f.name;
        EXPECT_EQ(&c->classInfo(), info);
    }
}
}  // namespace
