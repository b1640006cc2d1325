/*
 * Runs the shipped data files through the real loaders and compares the outcome with tables and
 * rules held here. Two views of the data are used: live objects that Resources and SceneManager
 * build in the fixture's world, and merged JSON that mergedFiles gathers and forEachNode walks.
 * Faults travel through the shared Log, which faults() empties as it reads, so a test that builds
 * objects reads it at the point where a message can still be tied to its cause. Tests that only
 * count or scan also require a minimum number of finds, so that an empty folder or a renamed key
 * cannot pass unnoticed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "core/ads_manager.h"
#include "core/control_audio.h"
#include "core/control_data.h"
#include "field/items.h"
#include "field/level_script.h"
#include "field/object_item.h"
#include "field/object_move_bezier.h"
#include "field/object_move_line.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "platform/object/invoke.h"
#include "platform/object/rect_transform.h"
#include "platform/object/type_ops.h"
#include "platform/scene/prefab.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/image.h"
#include "probe.h"

namespace {
namespace fs = std::filesystem;

// Every template and scene the game ships builds without a single fault:
// no unknown component, field, template, picture, sound or object reference.
class ContentTest : public AssetsWorldTest {
protected:
    // The fixture opens the same folder that files() lists, so a name found on disk and the name
    // then loaded mean the same asset.
    ContentTest() : AssetsWorldTest(SWATTER_DEFAULT_ASSETS) {}
    // Returns names in the form the loaders take, relative to the folder and without extension:
    // templates/P/OI3.json under "templates" becomes "P/OI3". The list is sorted because directory
    // iteration has no fixed order, and failures should come in the same order on each machine. A
    // missing folder throws from the iterator and fails the calling test.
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
        // Draining removes the lines that do not match as well, so a call reports only what was
        // logged since the previous drain. Call it once per item under test, or a fault will be
        // charged to the next item.
        std::vector<std::string> out;
        for (const std::string& line : Log::drain())
            if (line.find(".json") != std::string::npos || line.find("no template") != std::string::npos ||
                line.find("cannot") != std::string::npos)
                out.push_back(line);
        return out;
    }
    // A shipped data file with its bases merged in. A record rather than a
    // pair: clang 14 refuses lambdas that capture structured bindings.
    struct MergedFile {
        // Path below the asset root with folder and extension, used to word failures.
        std::string file;
        // For a template its own root node; for a scene an unnamed node made here, with the
        // scene's objects as children, so that one walk serves both.
        Json root;
    };
    // "templates/P/OI3.json" and each object of a scene, as the builder reads them.
    static std::vector<MergedFile> mergedFiles() {
        std::vector<MergedFile> out;
        for (const std::string& path : files("templates")) {
            const Prefab p = Resources::load(path);
            EXPECT_TRUE(p) << path;
            // A template that fails to load is reported and left out, and the remaining files are
            // still gathered.
            if (p) out.push_back({"templates/" + path + ".json", p.data()});
        }
        for (const std::string& name : files("scenes")) {
            const std::string file = "scenes/" + name + ".json";
            Json scene, nodes = Json::array();
            std::string error;
            EXPECT_TRUE(Assets::readJson(file, scene, error)) << error;
            // The node is a copy because expandBases rewrites it in place. Scene objects need this
            // call here, while a template's bases are already merged by Resources::load.
            for (Json node : scene.value("objects", Json::array())) {
                EXPECT_TRUE(Resources::expandBases(node, file, error)) << error;
                nodes.push_back(std::move(node));
            }
            // The empty name keeps the made-up root out of the paths: object A with child B is
            // reported as "A/B", not "/A/B".
            out.push_back({file, Json{{"name", ""}, {"children", nodes}}});
        }
        return out;
    }
    // Calls fn(path, node) on a node and every node below it; paths join names with "/".
    static void forEachNode(const Json& node, const std::string& path,
                            const std::function<void(const std::string&, const Json&)>& fn) {
        // The parent is visited before its children, and the walk goes on below a node whatever fn
        // does with it.
        fn(path, node);
        for (const Json& child : node.value("children", Json::array())) {
            // An unnamed child still gets a place in the path, as "?", so a failure below it can
            // be located.
            const std::string name = child.value("name", "?");
            forEachNode(child, path.empty() ? name : path + "/" + name, fn);
        }
    }
};

TEST_F(ContentTest, EveryTemplateBuilds) {
    const auto templates = files("templates");
    // Guards the loop below: with a wrong folder it would run over nothing and pass.
    ASSERT_GT(templates.size(), 50u);
    for (const std::string& path : templates) {
        Prefab p = Resources::load(path);
        ASSERT_TRUE(p) << path;
        GameObject* go = Resources::instantiate(p, nullptr);
        EXPECT_NE(go, nullptr) << path;
        // Read inside the loop, so that a message is blamed on the template just built and not on
        // a later one.
        EXPECT_EQ(faults(), std::vector<std::string>{}) << path;
        world.destroy(go);
        // Flushing here finishes the removal before the next template is built, so templates do
        // not meet in the world.
        world.flushDestroyed();
    }
}

TEST_F(ContentTest, EverySceneLoads) {
    for (const std::string& name : files("scenes")) {
        // Scenes are loaded one after another without clearing between them, so each load also has
        // to replace the scene before it. Only the last one is left for clearScene.
        EXPECT_TRUE(SceneManager::loadNow(name)) << name;
        EXPECT_EQ(faults(), std::vector<std::string>{}) << name;
    }
    world.clearScene();
}

TEST_F(ContentTest, EveryButtonActionNamesAnOperationWithItsArguments) {
    int actions = 0;
    for (const MergedFile& m : mergedFiles()) {
        const std::string& file = m.file;
        forEachNode(m.root, m.root.value("name", ""), [&](const std::string& path, const Json& node) {
            // A node without a Button yields an empty object and then an empty array, so the loop
            // below runs zero times and needs no separate test.
            const Json button = node.value("components", Json::object()).value("Button", Json::object());
            const Json onClick = button.value("onClick", Json::array());
            for (size_t k = 0; k < onClick.size(); ++k) {
                const Json& a = onClick[k];
                const std::string where = file + " " + path + " onClick " + std::to_string(k) + " " + a.dump();
                // A missing "component" or "op" key is looked up as an empty name, so it ends in
                // the same failure branches as a misspelt one.
                const ClassInfo* info = ClassRegistry::find(a.value("component", ""));
                const OpInfo* op = info ? info->findOp(a.value("op", "")) : nullptr;
                const Json args = a.value("args", Json::array());
                ++actions;
                // The branches go from the outermost cause inward, so one bad action gives one
                // failure: an unknown component is not also reported for its operation. Arguments
                // that are not an array count as zero, which is right only for an operation of
                // arity 0.
                if (!info) ADD_FAILURE() << where << ": no such component";
                else if (!op) ADD_FAILURE() << where << ": " << info->name << " has no such operation";
                else EXPECT_EQ(static_cast<int>(args.is_array() ? args.size() : 0), op->arity) << where << ": argument count";
            }
        });
    }
    // Proves that the walk really met actions; a renamed "onClick" key would otherwise leave
    // nothing to check.
    EXPECT_GT(actions, 15);
}

// A level script as the reader walks it: a command takes its operands, TMA
// the numbers 1..78 after it; the first token it would not take is the fault.
std::string levelScriptFault(const std::vector<std::string>& t) {
    // Quotes the token with its zero-based index: for "T 5 0 3 X 1" the fault at k = 4 reads:
    // token 4 "X" is not a command.
    auto fault = [&](size_t k, const char* why) { return "token " + std::to_string(k) + " \"" + t[k] + "\" " + why; };
    int v = 0;
    for (size_t i = 0; i < t.size();) {
        // The result is either an operand count or one of two markers, kScriptUnknown and
        // kScriptRun. Both markers must be dealt with before the value is used as a count below.
        const int count = scriptOperandCount(t[i]);
        if (count == kScriptUnknown) return fault(i, "is not a command");
        if (count == kScriptRun) {
            if (i + 1 == t.size()) return fault(i, "has no number after it");
            // Takes numbers until one falls outside 1 to kScriptTileMatrices, and leaves i on that
            // token. In "TMA 1 2 79" the run takes 1 and 2 and stops at i = 3, where the outer
            // loop looks up 79 as a command and reports it. A token that is no integer is a fault
            // at once, so only a number can end the run before the script does.
            for (++i; i < t.size(); ++i) {
                if (!parseScriptInt(t[i], v)) return fault(i, "is not a decimal integer");
                if (v < 1 || v > kScriptTileMatrices) break;
            }
            // The run has already moved i past what it took; falling through would skip further
            // tokens.
            continue;
        }
        for (int k = 1; k <= count; ++k) {
            // A missing operand has no token of its own to quote, so the command is blamed; a
            // malformed operand is blamed itself. Operands are checked for being integers, not for
            // their range.
            if (i + k >= t.size()) return fault(i, "is missing an operand at the end");
            if (!parseScriptInt(t[i + k], v)) return fault(i + k, "is not a decimal integer");
        }
        // Steps over the command and its operands: "T 5 0 3" at i = 0 has count 3, so the next
        // command is read at i = 4.
        i += 1 + count;
    }
    return "";
}

TEST(LevelScriptWalk, FindsTheFirstTokenTheReaderWouldNotTake) {
    // Each pair holds a script and the exact fault expected for it, where an empty string means
    // the whole script is accepted. The first row uses each command form once, including a run
    // that ends with the script.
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
    for (const MergedFile& m : mergedFiles()) {
        const std::string& file = m.file;
        forEachNode(m.root, m.root.value("name", ""), [&](const std::string& path, const Json& node) {
            const Json level = node.value("components", Json::object()).value("GameLevel", Json::object());
            const std::string text = level.value("mTextLevels", "");
            // Leaves the lambda for this node only; forEachNode still goes on to its children.
            if (text.empty()) return;
            ++scripts;
            EXPECT_EQ(levelScriptFault(splitLevelScript(text)), "") << file << " " << path;
        });
    }
    // A minimum here shows that the component and field names used above still match the data.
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
    // Together with the check for a doubled index below, this proves full coverage: there are
    // exactly CLIP_COUNT rows, no two may share an index, and at() throws for an index out of
    // range.
    static_assert(std::size(roles) == ControlAudio::CLIP_COUNT);
    // An empty string marks an index that no role has claimed yet.
    std::vector<std::string> want(ControlAudio::CLIP_COUNT), got;
    for (const auto& [index, file] : roles) {
        EXPECT_TRUE(want.at(index).empty()) << "two roles on clip " << index;
        want.at(index) = file;
        EXPECT_TRUE(Assets::exists(file)) << file;
    }
    for (const AudioClip& clip : audio->mClip) got.push_back(clip.path());
    // Comparing whole vectors catches swapped clips as well as missing or surplus ones, and the
    // failure prints both lists.
    EXPECT_EQ(got, want);
    world.clearScene();
}

// Every bug kind as the level runner clones it: its kind, one movement of the
// mode's class, the animations its hits and death play, each with pictures,
// and a hidden power-item badge with its two images.
TEST_F(ContentTest, EveryBugKindBuildsWithItsMovementAnimationsAndBadge) {
    // One row per movement mode: the template prefix, to which the bug's number is added, and the
    // class of the single movement expected on it.
    const struct {
        const char* prefix;
        const ClassInfo& movement;
    } modes[] = {{"P/OI", ObjectMoveBezier::staticClassInfo()}, {"P/OIL", ObjectMoveLine::staticClassInfo()}};
    for (const auto& mode : modes) {
        for (int id = 0; id < ControlData::BUG_MAX; ++id) {
            const std::string path = mode.prefix + std::to_string(id);
            GameObject* go = Resources::instantiate(Resources::load(path), nullptr);
            ASSERT_NE(go, nullptr) << path;
            // Cuts off the "P/" folder: template "P/OIL3" must build an object named "OIL3".
            EXPECT_EQ(go->name, path.substr(2));
            auto* bug = go->getComponent<ObjectItem>();
            ASSERT_NE(bug, nullptr) << path;
            EXPECT_EQ(bug->inBug, id) << path;
            EXPECT_EQ(bug->mBlood, id == ControlData::BUG_BLOOD3 ? 3 : 1) << path;
            // Hit on a phone-sized window, yet not wider than the bug's own picture.
            EXPECT_GE(bug->mRadius, 0.5f) << path;
            // The radius is scaled by 100 to compare it with half the picture's width. At the
            // minimum radius of 0.5 this gives 50, so the picture must be at least 100 wide.
            EXPECT_LE(bug->mRadius * 100, go->rect().sizeDelta.x / 2) << path;

            std::vector<std::string> moves;
            // The cast accepts whatever derives from ObjectMove, so a bug with no movement, with
            // two, or with the other mode's class fails the comparison below.
            for (const auto& c : go->components())
                if (dynamic_cast<ObjectMove*>(c.get())) moves.push_back(c->classInfo().name);
            EXPECT_EQ(moves, std::vector<std::string>{mode.movement.name}) << path;

            auto* anim = go->getComponent<SkeletonAnimation>();
            ASSERT_NE(anim, nullptr) << path;
            EXPECT_EQ(anim->currentAnimation(), "move") << path;
            std::vector<std::string> played = {"move", "move2", "move3"};
            // Only this kind is required to have an explosion clip.
            if (id == ControlData::BUG_ROBOT) played.push_back("explode");
            for (const std::string& name : played) {
                const AnimClip* clip = anim->find(name);
                ASSERT_NE(clip, nullptr) << path << " " << name;
                // A clip may have no frames of its own and name another clip in framesOf to draw
                // from. One step is followed: if the named clip is missing or has no frames
                // either, the check below fails.
                const AnimClip* pictures = clip->frames.empty() ? anim->find(clip->framesOf) : clip;
                EXPECT_TRUE(pictures && !pictures->frames.empty()) << path << " " << name << " draws no picture";
            }

            ItemBugEff* badge = bug->mItemEff;
            ASSERT_NE(badge, nullptr) << path;
            EXPECT_EQ(badge->gameObject()->parent(), go) << path;
            EXPECT_FALSE(badge->gameObject()->activeSelf()) << path;
            // The two images must be different components, since a badge wired twice to the same
            // one would pass two plain null checks.
            EXPECT_TRUE(badge->mImgMain && badge->mImgFill && badge->mImgMain != badge->mImgFill) << path;
            EXPECT_TRUE(bug->mmmIsCan()) << path;
            world.destroy(go);
        }
    }
    // Removal and the fault check come once, after both modes, so a message here must be traced by
    // the file it names.
    world.flushDestroyed();
    EXPECT_EQ(faults(), std::vector<std::string>{});
}

// A lane bug is its field bug dropping down a lane: the same kind, values,
// animations and badge; only its movement differs.
TEST_F(ContentTest, EachLaneBugIsItsFieldBugOnALane) {
    // Prints the components of one bug as JSON keyed by class name, leaving out what may rightly
    // differ between the two: movement, rectangle, and the name and position entries.
    auto printed = [](GameObject* go) {
        Json out;
        for (const auto& c : go->components())
            if (!dynamic_cast<ObjectMove*>(c.get()) && c->classInfo().name != "RectTransform") {
                Json j = componentToJson(c.get());
                for (const char* placed : {"_name", "_world", "_anchored"}) j.erase(placed);
                // Without this, a field that holds "OI3" on the field bug and "OIL3" on the lane
                // bug would count as a difference. Only direct values of a component are compared,
                // not nested ones.
                for (auto it = j.begin(); it != j.end(); ++it)
                    if (*it == go->name) *it = ".";  // references to the bug itself
                out[c->classInfo().name] = j;
            }
        return out;
    };
    Json base, field, lane;
    std::string error;
    ASSERT_TRUE(Assets::readJson("templates/P/BugBase.json", base, error)) << error;
    // Refers into base, which therefore has to stay unchanged during the loop.
    const Json& defaults = base["components"]["ObjectItem"];
    for (int id = 0; id < ControlData::BUG_MAX; ++id) {
        const std::string n = std::to_string(id);
        GameObject* f = Resources::instantiate(Resources::load("P/OI" + n), nullptr);
        GameObject* l = Resources::instantiate(Resources::load("P/OIL" + n), nullptr);
        ASSERT_TRUE(f && l) << id;
        // The lane bomb wears a warning ring, and the ring only.
        const bool bomb = id == ControlData::BUG_ROBOT;
        if (bomb) {
            GameObject* ring = l->findChild("BombRing");
            ASSERT_NE(ring, nullptr);
            world.destroy(ring);
            // The ring must be really gone before the lane bug is printed, so removal is not left
            // for later.
            world.flushDestroyed();
        }
        Json pf = printed(f), pl = printed(l);
        // Json::diff returns a list of patch steps that is empty for equal values, so a failure
        // names the fields that differ instead of printing two whole bugs.
        EXPECT_EQ(Json::diff(pf, pl), Json::array()) << "OIL" << id << " against OI" << id;
        EXPECT_NEAR(l->rect().localEulerAngles.z, 180, 1e-3) << "a lane bug faces down its lane";
        world.destroy(f);
        world.destroy(l);

        // The lane template says only its movement; the field bug does not repeat the base's values.
        ASSERT_TRUE(Assets::readJson("templates/P/OI" + n + ".json", field, error)) << error;
        ASSERT_TRUE(Assets::readJson("templates/P/OIL" + n + ".json", lane, error)) << error;
        // The exact content a lane template may have. The null entry drops the movement inherited
        // from the field bug, and the empty object adds the lane movement with its default values.
        Json wanted = {{"base", "P/OI" + n},
                       {"name", "OIL" + n},
                       {"components", {{"ObjectMoveBezier", nullptr}, {"ObjectMoveLine", Json::object()}}}};
        // The bomb's children are copied from the file itself, so this comparison accepts them as
        // they are.
        if (bomb) wanted["children"] = lane.value("children", Json::array());
        EXPECT_EQ(lane, wanted) << "OIL" << n;
        const Json& mine = field["components"]["ObjectItem"];
        // A repeated key is a fault only when its value equals the base's; overriding with another
        // value is allowed. A field bug without an ObjectItem entry gives nothing to iterate and
        // passes.
        for (auto it = mine.begin(); it != mine.end(); ++it)
            EXPECT_FALSE(defaults.contains(it.key()) && defaults[it.key()] == *it) << "OI" << n << " repeats " << it.key();
    }
    world.flushDestroyed();
    EXPECT_EQ(faults(), std::vector<std::string>{});
}

// Names inside the data that no builder checks: pictures, sounds and fonts by
// path, templates in template fields, and animations named by another field.
TEST_F(ContentTest, EveryReferencedPictureTemplateAndAnimationExists) {
    int checked = 0;
    // Calls itself for nested values, which is why it is a std::function captured by reference.
    // Inside this test it hides the fixture's files(). Iterating an object visits its values, so
    // keys are not taken for paths.
    std::function<void(const Json&, const std::string&)> files = [&](const Json& v, const std::string& where) {
        if (v.is_object() || v.is_array())
            for (const Json& item : v) files(item, where);
        if (!v.is_string()) return;
        const std::string text = v.get<std::string>();
        for (const char* ext : {".svg", ".wav", ".ttf"})
            if (text.size() > 4 && text.compare(text.size() - 4, 4, ext) == 0) {
                ++checked;
                EXPECT_TRUE(Assets::exists(text)) << where << ": " << text;
            }
    };
    for (const MergedFile& m : mergedFiles()) {
        const std::string& file = m.file;
        forEachNode(m.root, m.root.value("name", ""), [&](const std::string& path, const Json& node) {
            const std::string where = file + " " + path;
            const Json components = node.value("components", Json::object());
            for (auto comp = components.begin(); comp != components.end(); ++comp) {
                const std::string cls = comp.key();
                const Json& fields = *comp;
                // Runs before the class lookup, so paths inside a component of unknown class are
                // checked too.
                files(fields, where);
                const ClassInfo* info = ClassRegistry::find(cls);
                if (!info || !fields.is_object()) continue;
                // Template fields are recognised by their type operations, compared by address,
                // and not by field name. A value that is not a string is passed over.
                for (auto it = fields.begin(); it != fields.end(); ++it)
                    if (const FieldInfo* f = info->findField(it.key()); f && f->ops == &Prefab::typeOps() && it->is_string()) {
                        ++checked;
                        EXPECT_TRUE(Resources::load(it->get<std::string>())) << where << " " << cls << "." << it.key();
                    }
                if (cls != "SkeletonAnimation") continue;
                std::set<std::string> names;
                // Names are collected in a pass of their own because framesOf may point to a clip
                // that comes later in the list.
                for (const Json& clip : fields.value("animations", Json::array())) names.insert(clip.value("name", ""));
                for (const Json& clip : fields.value("animations", Json::array()))
                    if (clip.contains("framesOf")) {
                        EXPECT_TRUE(names.count(clip["framesOf"])) << where << " framesOf " << clip["framesOf"];
                    }
                if (fields.contains("defaultAnimation")) {
                    EXPECT_TRUE(names.count(fields["defaultAnimation"])) << where << " defaultAnimation";
                }
            }
        });
    }
    EXPECT_GT(checked, 100);
}

// The marks and effects a tap, a death, a trap and a bomb leave: each shows
// for a moment, then goes by itself. A mark goes because its template
// switches its image off: without the mark component it stays, image off.
TEST_F(ContentTest, MarksAndEffectsShowAMomentThenRemoveThemselves) {
    const struct {
        const char* path;
        // Bounds on the time from creation until the object has left its layer.
        float shownAtLeast, goneWithin;  // seconds
        const char* mark;                // the component that removes it once its image is off
    } cases[] = {
        {"fx/TouchMark", 0.2f, 0.5f, "GameObjTouch"},
        {"fx/DeadMark", 1.0f, 2.0f, "GameObjDead"},
        {"fx/HeartLoss", 0.9f, 1.1f, nullptr},
        {"fx/BombEffect", 0.9f, 1.1f, nullptr},
    };
    constexpr float dt = 1.0f / 60;
    for (const auto& c : cases) {
        GameObject* layer = world.createObject("Layer");
        GameObject* kept = nullptr;
        ASSERT_NE(Resources::instantiate(Resources::load(c.path), layer), nullptr) << c.path;
        if (c.mark) {
            // A second copy loses its mark component and lives through the same frames. It shows
            // that the template itself switches the image off, which the first copy cannot show
            // once it is gone.
            kept = Resources::instantiate(Resources::load(c.path), nullptr);
            world.destroy(kept->getComponent(c.mark));
        }
        float t = 0;
        // Counts time until the layer is empty. The cap of 3 seconds lies above the largest
        // goneWithin, so an effect that never leaves fails the upper bound instead of hanging the
        // test.
        for (; layer->childCount() > 0 && t < 3; t += dt) frame(dt);
        EXPECT_GE(t, c.shownAtLeast) << c.path;
        EXPECT_LE(t, c.goneWithin) << c.path;
        if (kept) {
            ASSERT_NE(kept->getComponent<Image>(), nullptr) << c.path;
            EXPECT_FALSE(kept->getComponent<Image>()->enabled()) << c.path << ": the image was never switched off";
            world.destroy(kept);
        }
        world.destroy(layer);
        world.flushDestroyed();
    }
    EXPECT_EQ(faults(), std::vector<std::string>{});
}

// The loading scene sets up the profile's item pictures and bomb effect and
// the age-rated settings, which outlive it.
TEST_F(ContentTest, LoadingSceneSetsUpItemArtAndTheAgeSettings) {
    ASSERT_TRUE(SceneManager::loadNow("SceneLoading"));
    ControlData* data = ControlData::mControlData;
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->mBombEff.path(), "fx/BombEffect");
    ASSERT_EQ(data->arrItemSprite.size(), 3u) << "one picture per power item";
    for (const Sprite& s : data->arrItemSprite) EXPECT_TRUE(Assets::exists(s.path())) << s.path();
    ASSERT_NE(AdsManager::mAds, nullptr);
    // Kept only to compare addresses after the scene change; it is not dereferenced, as the object
    // might no longer exist.
    GameObject* ads = AdsManager::mAds->gameObject();
    ASSERT_TRUE(SceneManager::loadNow("SceneHome"));
    frame();
    // The null test turns a lost manager into a failed comparison instead of a crash.
    EXPECT_EQ(AdsManager::mAds ? AdsManager::mAds->gameObject() : nullptr, ads);
    world.clearScene();
}

TEST_F(ContentTest, EveryRegisteredComponentIsCreatableAndPrintable) {
    GameObject* go = world.createObject("host");
    go->setActive(false);  // fields and printing only: no lifecycle
    for (const ClassInfo* info : ClassRegistry::all()) {
        // Classes without a create function cannot be built from the registry, so they are passed
        // over.
        if (!info->create || info->name == "RectTransform") continue;
        Component* c = go->addComponent(*info);
        ASSERT_NE(c, nullptr) << info->name;
        const Json j = componentToJson(c);
        // Each registered field must appear under its own name in the printed form.
        for (const FieldInfo& f : info->fields) EXPECT_TRUE(j.contains(f.name)) << info->name << "." << f.name;
        // Compared by address: a component that reports its parent class's information would be
        // caught here.
        EXPECT_EQ(&c->classInfo(), info);
    }
}
}  // namespace
