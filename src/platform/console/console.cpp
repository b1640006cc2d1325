#include "platform/console/console.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <sstream>

#include "platform/app/engine.h"
#include "platform/console/object_path.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/object/game_object.h"
#include "platform/object/invoke.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/time.h"
#include "platform/ui/camera.h"
#include "platform/object/rect_transform.h"

namespace {
std::string err(const std::string& text) { return "error: " + text; }

// Moves a cut back to the start of a UTF-8 character.
size_t charStart(const std::string& s, size_t at) {
    while (at > 0 && at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) --at;
    return at;
}

// An error line quotes what was wrong, which may be a whole bad line: past
// kMaxErrorBytes it keeps its head and tail around the count left out.
std::string cutErrorLine(const std::string& line) {
    if (line.size() <= Console::kMaxErrorBytes) return line;
    const size_t headEnd = charStart(line, Console::kErrorHeadBytes);
    const size_t tailStart = charStart(line, line.size() - Console::kErrorTailBytes);
    return line.substr(0, headEnd) + " ... (" + std::to_string(tailStart - headEnd) + " bytes left out) ... " +
           line.substr(tailStart);
}

bool parseNumber(const std::string& s, double& out) {
    Json j;
    if (!parseJson(s, j) || !j.is_number()) return false;
    out = j.get<double>();
    return std::isfinite(out);
}

// Splits "a b c" on the first blank: head and the rest.
std::pair<std::string, std::string> head(const std::string& s) {
    const size_t start = s.find_first_not_of(' ');
    if (start == std::string::npos) return {"", ""};
    const size_t end = s.find(' ', start);
    if (end == std::string::npos) return {s.substr(start), ""};
    const size_t rest = s.find_first_not_of(' ', end);
    return {s.substr(start, end - start), rest == std::string::npos ? "" : s.substr(rest)};
}

// Numbers compare by value, whatever their JSON kind; the rest by JSON equality.
bool compare(const Json& got, const std::string& op, const Json& want, std::string& error) {
    if (got.is_number() && want.is_number()) {
        const double a = got.get<double>(), b = want.get<double>();
        if (op == "==") return a == b;
        if (op == "!=") return a != b;
        if (op == "<") return a < b;
        if (op == "<=") return a <= b;
        if (op == ">") return a > b;
        if (op == ">=") return a >= b;
    } else if (op == "==" || op == "!=") {
        return (got == want) == (op == "==");
    } else if (got.is_string() && want.is_string()) {
        const auto a = got.get<std::string>(), b = want.get<std::string>();
        if (op == "<") return a < b;
        if (op == "<=") return a <= b;
        if (op == ">") return a > b;
        if (op == ">=") return a >= b;
    } else {
        error = op + " compares numbers or strings";
        return false;
    }
    error = "unknown comparison " + op;
    return false;
}

Json objectToJson(GameObject* go) {
    const RectTransform& r = go->rect();
    const Affine m = r.canvasMatrix();
    const Vec2 lo = r.rectMin(), hi = r.rectMax();
    const CanvasFit& fit = Camera::main().fit();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vec2 corner : {Vec2{lo.x, lo.y}, Vec2{hi.x, lo.y}, Vec2{hi.x, hi.y}, Vec2{lo.x, hi.y}}) {
        const Vec2 s = fit.canvasToScreen(m.apply(corner));
        x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
    }
    const Vec3 w = r.worldPosition();
    Json out = {{"name", go->name}, {"tag", go->tag}, {"active", go->activeInHierarchy()},
                {"activeSelf", go->activeSelf()}, {"world", {floatJson(w.x), floatJson(w.y)}},
                {"screen", {std::lround(x0), std::lround(y0), std::lround(x1 - x0), std::lround(y1 - y0)}},
                {"parent", go->parent() ? Json(go->parent()->name) : Json(nullptr)}};
    Json children = Json::array();
    for (size_t i = 0; i < go->childCount(); ++i) children.push_back(go->child(i)->name);
    out["children"] = children;
    Json comps = Json::object();
    for (auto& c : go->components())
        if (!c->isDestroyed()) {
            Json fields = componentToJson(c.get());
            for (const char* k : {"_name", "_active", "_world", "_anchored"}) fields.erase(k);
            fields["enabled"] = c->enabled();
            comps[c->classInfo().name] = fields;
        }
    out["components"] = comps;
    return out;
}
}  // namespace

Console::Console(Engine& engine, LineSource& source) : mEngine(engine), mSource(source) { addCommands(); }

void Console::run() {
    std::string line;
    const bool window = !mEngine.options().headless;
    while (!mEngine.quitRequested()) {
        if (window) {
            // The window keeps drawing while the next line is awaited.
            if (!mSource.next(line, false)) {
                if (mSource.finished()) break;
                mEngine.frame();
                continue;
            }
        } else if (!mSource.next(line, true)) {
            break;
        }
        const std::string out = execute(line);
        if (!out.empty()) std::cout << out << std::endl;
    }
    std::cout << mPassed << " passed, " << mFailed << " failed" << std::endl;
}

std::string Console::execute(const std::string& raw) {
    std::string line = raw;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto [name, args] = head(line);
    if (name.empty() || name[0] == '#') return "";
    auto it = mCommands.find(name);
    const std::string out = it == mCommands.end() ? err("unknown command " + name) : it->second(args);
    if (out.rfind("error:", 0) != 0) return out;
    ++mErrors;
    return cutErrorLine(out);
}

void Console::runFrames(int count) {
    for (int i = 0; i < count && !mEngine.quitRequested(); ++i) mEngine.frame();
}

std::string Console::tapAtWorld(float x, float y) {
    const Vec3 s = Camera::main().worldToScreenPoint({x, y, 0});
    Input::injectTap({s.x, s.y});
    return "ok";
}

bool Console::splitJsonValues(const std::string& text, std::vector<std::string>& out, std::string& error) {
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        const size_t start = i;
        int depth = 0;
        bool inString = false;
        for (; i < text.size(); ++i) {
            const char c = text[i];
            if (inString) {
                if (c == '\\') ++i;
                else if (c == '"') inString = false;
                continue;
            }
            if (c == '"') inString = true;
            else if (c == '[' || c == '{') ++depth;
            else if (c == ']' || c == '}') --depth;
            else if ((c == ' ' || c == '\t') && depth == 0) break;
        }
        const std::string token = text.substr(start, i - start);
        Json check;
        if (!parseJson(token, check)) {
            error = "not a JSON value: " + token;
            return false;
        }
        out.push_back(token);
    }
    return true;
}

void Console::addCommands() {
    mCommands["frames"] = [this](const std::string& a) {
        double n = 0;
        if (!parseNumber(a, n) || n < 0 || n != std::floor(n) || n > kMaxFrames)
            return err("frames wants a whole number from 0 to " + std::to_string(kMaxFrames));
        runFrames(static_cast<int>(n));
        return std::string("ok");
    };
    mCommands["seconds"] = [this](const std::string& a) {
        double s = 0;
        if (!parseNumber(a, s) || s < 0 || s > kMaxSeconds)
            return err("seconds wants a number of seconds from 0 to " + std::to_string(static_cast<int>(kMaxSeconds)));
        // Headless frames have a fixed length: count them, so float sums cannot add a frame.
        if (mEngine.options().headless) {
            const double frames = std::round(s / mEngine.options().frameSeconds);
            if (frames > kMaxFrames) return err("seconds " + a + " is more than " + std::to_string(kMaxFrames) + " frames");
            runFrames(static_cast<int>(frames));
            return std::string("ok");
        }
        // Counted in unscaled frame time, so a stopped time scale cannot hang the run.
        double passed = 0;
        while (passed + 1e-9 < s && !mEngine.quitRequested()) {
            mEngine.frame();
            passed += Time::unscaledDeltaTime();
        }
        return std::string("ok");
    };
    mCommands["load"] = [](const std::string& a) {
        const auto [scene, rest] = head(a);
        if (scene.empty() || !rest.empty()) return err("load wants one scene name");
        return SceneManager::loadNow(scene) ? std::string("ok") : err("cannot load scene " + scene + " (see log)");
    };
    mCommands["get"] = [](const std::string& a) {
        const auto [path, rest] = head(a);
        if (path.empty() || !rest.empty()) return err("get wants one path");
        PathTarget t;
        std::string e;
        if (!resolveObjectPath(path, t, e)) return err(e);
        return dumpJson(t.toJson());
    };
    mCommands["set"] = [](const std::string& a) {
        const auto [path, value] = head(a);
        Json v;
        if (path.empty() || value.empty()) return err("set wants a path and a JSON value");
        if (!parseJson(value, v)) return err("not a JSON value: " + value);
        PathTarget t;
        std::string e;
        if (!resolveObjectPath(path, t, e)) return err(e);
        if (t.component || t.computed) return err("set writes fields, not whole components or their object facts");
        if (!t.slot.ops->fromJson(t.slot.ptr, v, nullptr, e)) return err(path + ": " + e);
        return std::string("ok");
    };
    mCommands["call"] = [](const std::string& a) {
        const auto [target, rest] = head(a);
        const size_t dot = target.find('.');
        if (dot == std::string::npos) return err("call wants Class.operation");
        const std::string cls = target.substr(0, dot), op = target.substr(dot + 1);
        const ClassInfo* info = ClassRegistry::find(cls);
        if (!info || !info->isComponent) return err("unknown class " + cls);
        const OpInfo* o = info->findOp(op);
        if (!o) return err(cls + " has no operation " + op);
        std::vector<std::string> tokens;
        std::string e;
        if (!splitJsonValues(rest, tokens, e)) return err(e);
        std::vector<Json> args;
        for (const std::string& t : tokens) args.push_back(jsonOf(t));
        OpResult r;
        if (o->isStatic) {
            if (static_cast<int>(args.size()) != o->arity)
                return err(cls + "." + op + " takes " + std::to_string(o->arity) + " argument(s)");
            r = callStaticOperation(*info, *o, args);
        } else {
            Component* c = liveComponent(*info);
            if (!c) return err("no live " + cls);
            r = callOperation(c, op, args);
        }
        if (!r.ok) return err(r.error);
        return r.value.is_null() ? std::string("ok") : dumpJson(r.value);
    };
    mCommands["tap"] = [this](const std::string& a) {
        std::vector<std::string> t;
        std::string e;
        double x = 0, y = 0;
        if (!splitJsonValues(a, t, e) || t.size() != 2 || !parseNumber(t[0], x) || !parseNumber(t[1], y))
            return err("tap wants a world point X Y");
        return tapAtWorld(static_cast<float>(x), static_cast<float>(y));
    };
    mCommands["taps"] = [this](const std::string& a) {
        std::vector<std::string> t;
        std::string e;
        if (!splitJsonValues(a, t, e) || t.empty() || t.size() % 2 != 0) return err("taps wants pairs of X Y");
        std::vector<double> v(t.size());
        for (size_t i = 0; i < t.size(); ++i)
            if (!parseNumber(t[i], v[i])) return err("taps wants numbers, got " + t[i]);
        for (size_t i = 0; i < v.size(); i += 2) tapAtWorld(static_cast<float>(v[i]), static_cast<float>(v[i + 1]));
        return std::string("ok");
    };
    mCommands["tap-screen"] = [](const std::string& a) {
        std::vector<std::string> t;
        std::string e;
        double x = 0, y = 0;
        if (!splitJsonValues(a, t, e) || t.size() != 2 || !parseNumber(t[0], x) || !parseNumber(t[1], y))
            return err("tap-screen wants a window pixel PX PY");
        Input::injectTap({static_cast<float>(x), static_cast<float>(y)});
        return std::string("ok");
    };
    mCommands["key"] = [](const std::string& a) {
        const auto [name, rest] = head(a);
        static const std::map<std::string, Key> keys = {{"escape", Key::Escape}, {"enter", Key::Enter}, {"space", Key::Space}};
        const auto it = keys.find(name);
        if (it == keys.end() || !rest.empty()) return err("key wants escape, enter or space");
        Input::main().keyDown(it->second);
        return std::string("ok");
    };
    mCommands["wheel"] = [](const std::string& a) {
        double notches = 0;
        if (!parseNumber(a, notches) || std::fabs(notches) > 1000) return err("wheel wants a number of notches");
        Input::main().wheel(static_cast<float>(notches));
        return std::string("ok");
    };
    mCommands["click"] = [this](const std::string& a) {
        const auto [name, rest] = head(a);
        if (name.empty() || !rest.empty()) return err("click wants one object name");
        GameObject* go = mEngine.world().find(name);
        if (!go) return err("no active object " + name);
        const RectTransform& r = go->rect();
        const Vec2 centre = r.canvasMatrix().apply((r.rectMin() + r.rectMax()) * 0.5f);
        Input::injectTap(Camera::main().fit().canvasToScreen(centre));
        return std::string("ok");
    };
    mCommands["find"] = [this](const std::string& a) {
        const auto [name, rest] = head(a);
        if (name.empty() || !rest.empty()) return err("find wants one object name");
        GameObject* go = mEngine.world().find(name, true);
        return go ? dumpJson(objectToJson(go)) : err("no object " + name);
    };
    mCommands["state"] = [](const std::string&) {
        Json s = {{"scene", SceneManager::activeScene()}, {"frame", Time::frameCount()}, {"time", floatJson(Time::time())}};
        s["mStatus"] = readPath("ControlGames.mStatus");
        s["mMode"] = readPath("ControlGames.mMode");
        s["inLvPlay"] = readPath("ControlData.inLvPlay");
        s["inScore"] = readPath("GameHeader.inScore");
        s["inHeart"] = readPath("GameHeader.inHeart");
        const Json bugs = readPath("GameLevel.arrItem");
        s["bugs"] = bugs.is_array() ? Json(bugs.size()) : Json(nullptr);
        return dumpJson(s);
    };
    mCommands["expect"] = [this](const std::string& a) {
        const auto [path, afterPath] = head(a);
        const auto [op, value] = head(afterPath);
        Json want;
        if (path.empty() || op.empty() || value.empty()) return err("expect wants PATH OP JSON");
        if (!parseJson(value, want)) return err("not a JSON value: " + value);
        PathTarget t;
        std::string e;
        if (!resolveObjectPath(path, t, e)) {
            ++mFailed;
            return err(e);
        }
        const Json got = t.toJson();
        const bool pass = compare(got, op, want, e);
        if (!e.empty()) {
            ++mFailed;
            return err(e);
        }
        if (pass) {
            ++mPassed;
            return std::string("ok");
        }
        ++mFailed;
        return err("expected " + path + " " + op + " " + dumpJson(want) + ", got " + dumpJson(got));
    };
    mCommands["log"] = [](const std::string&) { return dumpJson(Json(Log::drain())); };
    mCommands["screenshot"] = [this](const std::string& a) {
        if (a.empty()) return err("screenshot wants a file name");
        return mEngine.screenshot(a) ? std::string("ok") : err("cannot write screenshot " + a);
    };
    mCommands["quit"] = [this](const std::string&) {
        mEngine.requestQuit();
        return std::string("ok");
    };
}
