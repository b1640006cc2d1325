/*
 * Runs the console commands that pass time, load scenes and read, change or check the state of
 * game objects. Each handler takes the rest of its line, checks the arguments before it acts, and
 * returns its answer as one string. Dotted paths go through resolveObjectPath, whose PathTarget is
 * then read with toJson or, for set, written through its slot. The commands() table ties each name
 * to its member, and help is printed from that same table. Only expect touches the passed and
 * failed counts.
 */
#include <algorithm>
#include <cmath>

#include "platform/app/engine.h"
#include "platform/console/console.h"
#include "platform/console/object_path.h"
#include "platform/log.h"
#include "platform/object/game_object.h"
#include "platform/object/invoke.h"
#include "platform/object/rect_transform.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/time.h"
#include "platform/ui/camera.h"

namespace {
// Numbers compare by value, whatever their JSON kind; the rest by JSON equality.
bool compareForExpect(const Json& got, const std::string& op, const Json& want, std::string& error) {
    // Both sides become doubles, so an integer 3 equals 3.0. An operator that matches no line here
    // drops out of the chain to the unknown comparison error at the end.
    if (got.is_number() && want.is_number()) {
        const double a = got.get<double>(), b = want.get<double>();
        if (op == "==") return a == b;
        if (op == "!=") return a != b;
        if (op == "<") return a < b;
        if (op == "<=") return a <= b;
        if (op == ">") return a > b;
        if (op == ">=") return a >= b;
    } else if (op == "==" || op == "!=") {
        // Covers booleans, null, arrays, objects and mixed kinds. With "!=" and unequal values
        // this is false == false, which gives true.
        return (got == want) == (op == "==");
    } else if (got.is_string() && want.is_string()) {
        // Strings are ordered character by character, not as numbers: "10" < "9" is true because
        // '1' sorts before '9'.
        const auto a = got.get<std::string>(), b = want.get<std::string>();
        if (op == "<") return a < b;
        if (op == "<=") return a <= b;
        if (op == ">") return a > b;
        if (op == ">=") return a >= b;
    } else {
        // The error text, not the false result, is what tells the caller that no comparison took
        // place. An unknown operator on values such as booleans also ends here.
        error = op + " compares numbers or strings";
        return false;
    }
    error = "unknown comparison " + op;
    return false;
}

// Describes one object for find: its own facts, its parent and children by name, and the fields of
// its components. The object must not be null.
Json objectToJson(GameObject* go) {
    const RectTransform& r = go->rect();
    const Affine m = r.canvasMatrix();
    const Vec2 lo = r.rectMin(), hi = r.rectMax();
    const CanvasFit& fit = Camera::main().fit();
    // The box starts inside out, so the first corner replaces all four limits.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    // All four corners are mapped because an affine matrix may rotate or flip the rectangle, and
    // then any corner can be the outermost one.
    for (Vec2 corner : {Vec2{lo.x, lo.y}, Vec2{hi.x, lo.y}, Vec2{hi.x, hi.y}, Vec2{lo.x, hi.y}}) {
        const Vec2 s = fit.canvasToScreen(m.apply(corner));
        x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
    }
    const Vec3 w = r.worldPosition();
    // "screen" holds left, top, width and height. The size is rounded from the exact difference:
    // edges at 10.4 and 20.6 give left 10 and width 10, not 21 - 10 = 11.
    Json out = {{"name", go->name}, {"tag", go->tag}, {"active", go->activeInHierarchy()},
                {"activeSelf", go->activeSelf()}, {"world", {floatJson(w.x), floatJson(w.y)}},
                {"screen", {std::lround(x0), std::lround(y0), std::lround(x1 - x0), std::lround(y1 - y0)}},
                {"parent", go->parent() ? Json(go->parent()->name) : Json(nullptr)}};
    Json children = Json::array();
    for (size_t i = 0; i < go->childCount(); ++i) children.push_back(go->child(i)->name);
    out["children"] = children;
    Json comps = Json::object();
    // Components are keyed by class name, so when an object has two of one class the later one
    // replaces the earlier in the output.
    for (auto& c : go->components())
        if (!c->isDestroyed()) {
            Json fields = componentToJson(c.get());
            // These are facts about the object rather than the component, and would be repeated
            // under each of its components.
            for (const char* k : {"_name", "_active", "_world", "_anchored"}) fields.erase(k);
            fields["enabled"] = c->enabled();
            comps[c->classInfo().name] = fields;
        }
    out["components"] = comps;
    return out;
}
}  // namespace

// Built once, on the first call, and kept for the whole run. A new command needs a row here as
// well as its member in the class; the row's place sets its place in help.
const std::vector<Console::Command>& Console::commands() {
    static const std::vector<Command> table = {
        {"frames", "N", &Console::runFrames},
        {"seconds", "S", &Console::runSeconds},
        {"load", "NAME", &Console::runLoad},
        {"get", "PATH", &Console::runGet},
        {"set", "PATH JSON", &Console::runSet},
        {"call", "Class.operation [JSON ...]", &Console::runCall},
        {"tap", "X Y", &Console::runTap},
        {"taps", "X1 Y1 X2 Y2 ...", &Console::runTaps},
        {"tap-screen", "PX PY", &Console::runTapScreen},
        {"key", "NAME", &Console::runKey},
        {"wheel", "N", &Console::runWheel},
        {"click", "NAME", &Console::runClick},
        {"find", "NAME", &Console::runFind},
        {"state", "", &Console::runState},
        {"expect", "PATH OP JSON", &Console::runExpect},
        {"log", "", &Console::runLog},
        {"screenshot", "FILE", &Console::runScreenshot},
        {"frame-times", "FILE", &Console::runFrameTimes},
        {"textures", "[reset-peak]", &Console::runTextures},
        {"pictures", "[reset/list]", &Console::runPictures},
        {"help", "", &Console::runHelp},
        {"quit", "", &Console::runQuit},
    };
    return table;
}

std::string Console::runFrames(const std::string& a) {
    double n = 0;
    // The range is checked before the cast below, so the value is sure to fit an int. 2.5 fails
    // the floor test; 0 is accepted and asks for no frames.
    if (!parseNumber(a, n) || n < 0 || n != std::floor(n) || n > kMaxFrames)
        return error("frames wants a whole number from 0 to " + std::to_string(kMaxFrames));
    advanceFrames(static_cast<int>(n));
    return "ok";
}

std::string Console::runSeconds(const std::string& a) {
    double s = 0;
    if (!parseNumber(a, s) || s < 0 || s > kMaxSeconds)
        return error("seconds wants a number of seconds from 0 to " + std::to_string(static_cast<int>(kMaxSeconds)));
    // Headless frames have a fixed length: count them, so float sums cannot add a frame.
    if (mEngine.options().headless) {
        // Rounding absorbs division error: a quotient of 59.9999 runs 60 frames. The frame limit
        // needs its own test, since a permitted time can still be too many frames: 100000 seconds
        // at 0.001 a frame would be 100000000.
        const double frames = std::round(s / mEngine.options().frameSeconds);
        if (frames > kMaxFrames) return error("seconds " + a + " is more than " + std::to_string(kMaxFrames) + " frames");
        advanceFrames(static_cast<int>(frames));
        return "ok";
    }
    // Counted in unscaled frame time, so a stopped time scale cannot hang the run.
    double passed = 0;
    // The small slack keeps a sum that falls just short of s through rounding from costing one
    // more frame. A quit request ends the wait early, and the command still answers "ok".
    while (passed + 1e-9 < s && !mEngine.quitRequested()) {
        mEngine.frame();
        passed += Time::unscaledDeltaTime();
    }
    return "ok";
}

std::string Console::runLoad(const std::string& a) {
    const auto [scene, rest] = firstWord(a);
    if (scene.empty() || !rest.empty()) return error("load wants one scene name");
    return SceneManager::loadNow(scene) ? "ok" : error("cannot load scene " + scene + " (see log)");
}

std::string Console::runGet(const std::string& a) {
    const auto [path, rest] = firstWord(a);
    if (path.empty() || !rest.empty()) return error("get wants one path");
    PathTarget t;
    std::string e;
    if (!resolveObjectPath(path, t, e)) return error(e);
    return dumpJson(t.toJson());
}

std::string Console::runSet(const std::string& a) {
    // Only the first blank splits the line, so a value with blanks of its own stays whole: "A.b
    // [1, 2]" gives the path A.b and the value [1, 2].
    const auto [path, value] = firstWord(a);
    Json v;
    if (path.empty() || value.empty()) return error("set wants a path and a JSON value");
    if (!parseJson(value, v)) return error("not a JSON value: " + value);
    PathTarget t;
    std::string e;
    if (!resolveObjectPath(path, t, e)) return error(e);
    // A whole component or a computed fact leaves the slot unfilled, so this test has to come
    // before the slot is used below.
    if (t.component || t.computed) return error("set writes fields, not whole components or their object facts");
    if (!t.slot.ops->fromJson(t.slot.ptr, v, nullptr, e)) return error(path + ": " + e);
    return "ok";
}

// Splits the target at its first dot, looks up the class and then the operation, and parses the
// arguments before anything is called, so a bad argument has no side effect.
std::string Console::runCall(const std::string& a) {
    const auto [target, rest] = firstWord(a);
    const size_t dot = target.find('.');
    if (dot == std::string::npos) return error("call wants Class.operation");
    const std::string cls = target.substr(0, dot), op = target.substr(dot + 1);
    const ClassInfo* info = ClassRegistry::find(cls);
    if (!info || !info->isComponent) return error("unknown class " + cls);
    const OpInfo* o = info->findOp(op);
    if (!o) return error(cls + " has no operation " + op);
    std::vector<std::string> tokens;
    std::string e;
    if (!splitJsonValues(rest, tokens, e)) return error(e);
    std::vector<Json> args;
    for (const std::string& t : tokens) args.push_back(jsonOf(t));
    OpResult r;
    // A static operation runs without a live component, and its argument count is checked here.
    // Otherwise the live component is found first and callOperation gets the operation by name.
    if (o->isStatic) {
        if (static_cast<int>(args.size()) != o->arity)
            return error(cls + "." + op + " takes " + std::to_string(o->arity) + " argument(s)");
        r = callStaticOperation(*info, *o, args);
    } else {
        Component* c = liveComponent(*info);
        if (!c) return error("no live " + cls);
        r = callOperation(c, op, args);
    }
    if (!r.ok) return error(r.error);
    // A null result prints "ok", so an operation that returns null looks the same as one with
    // nothing to return.
    return r.value.is_null() ? "ok" : dumpJson(r.value);
}

std::string Console::runFind(const std::string& a) {
    const auto [name, rest] = firstWord(a);
    if (name.empty() || !rest.empty()) return error("find wants one object name");
    GameObject* go = mEngine.world().find(name, true);
    return go ? dumpJson(objectToJson(go)) : error("no object " + name);
}

// readPath gives null for a path that does not resolve, so this works in scenes that lack some of
// these classes; their entries are then null.
std::string Console::runState(const std::string&) {
    Json s = {{"scene", SceneManager::activeScene()}, {"frame", Time::frameCount()}, {"time", floatJson(Time::time())}};
    s["mStatus"] = readPath("ControlGames.mStatus");
    s["mMode"] = readPath("ControlGames.mMode");
    s["inLvPlay"] = readPath("ControlData.inLvPlay");
    s["inScore"] = readPath("GameHeader.inScore");
    s["inHeart"] = readPath("GameHeader.inHeart");
    const Json bugs = readPath("GameLevel.arrItem");
    // Prints how many items the array holds, not the items. Null means there was no array to
    // count, which differs from 0 for an empty one.
    s["bugs"] = bugs.is_array() ? Json(bugs.size()) : Json(nullptr);
    return dumpJson(s);
}

// Cuts the line twice: "A.b >= 3" gives the path A.b, the operator >= and the value 3. A malformed
// line returns before either count changes, while a path that does not resolve counts as a failed
// expectation.
std::string Console::runExpect(const std::string& a) {
    const auto [path, afterPath] = firstWord(a);
    const auto [op, value] = firstWord(afterPath);
    Json want;
    if (path.empty() || op.empty() || value.empty()) return error("expect wants PATH OP JSON");
    if (!parseJson(value, want)) return error("not a JSON value: " + value);
    PathTarget t;
    std::string e;
    if (!resolveObjectPath(path, t, e)) {
        ++mFailed;
        return error(e);
    }
    const Json got = t.toJson();
    const bool pass = compareForExpect(got, op, want, e);
    // Must come before the look at pass: text in e means the values could not be compared, and
    // pass is then false for a different reason than a mismatch.
    if (!e.empty()) {
        ++mFailed;
        return error(e);
    }
    if (pass) {
        ++mPassed;
        return "ok";
    }
    ++mFailed;
    return error("expected " + path + " " + op + " " + dumpJson(want) + ", got " + dumpJson(got));
}

std::string Console::runLog(const std::string&) { return dumpJson(Json(Log::drain())); }

std::string Console::runScreenshot(const std::string& a) {
    // The whole rest of the line is the file name, so it may contain blanks.
    if (a.empty()) return error("screenshot wants a file name");
    return mEngine.screenshot(a) ? "ok" : error("cannot write screenshot " + a);
}

std::string Console::runQuit(const std::string&) {
    // This only asks for the end. The loop in runSeconds and the page's console test the request
    // themselves.
    mEngine.requestQuit();
    return "ok";
}

std::string Console::runHelp(const std::string&) {
    Json lines = Json::array();
    for (const Command& command : commands()) lines.push_back(usage(command));
    return dumpJson(lines);
}
