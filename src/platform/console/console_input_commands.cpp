/*
 * Turns console lines into taps, key presses and wheel turns. Taps may be given as world points,
 * window pixels or an object name; each form is brought to screen coordinates and handed to
 * Input::injectTap. Keys and the wheel go straight to the main Input. Arguments are checked in
 * full before any input is sent.
 */
#include <cmath>
#include <map>

#include "platform/app/engine.h"
#include "platform/console/console.h"
#include "platform/input/input.h"
#include "platform/object/game_object.h"
#include "platform/object/rect_transform.h"
#include "platform/ui/camera.h"

// The commands that stand in for a finger, a key or the mouse wheel.

std::string Console::tapAtWorld(float x, float y) {
    const Vec3 s = Camera::main().worldToScreenPoint({x, y, 0});
    Input::injectTap({s.x, s.y});
    return "ok";
}

// Wants exactly two values. x may already be written when y turns out bad, so callers use the pair
// only on true.
bool Console::readPoint(const std::string& args, double& x, double& y) {
    std::vector<std::string> t;
    std::string e;
    return splitJsonValues(args, t, e) && t.size() == 2 && parseNumber(t[0], x) && parseNumber(t[1], y);
}

std::string Console::runTap(const std::string& a) {
    double x = 0, y = 0;
    if (!readPoint(a, x, y)) return error("tap wants a world point X Y");
    return tapAtWorld(static_cast<float>(x), static_cast<float>(y));
}

std::string Console::runTaps(const std::string& a) {
    std::vector<std::string> t;
    std::string e;
    if (!splitJsonValues(a, t, e) || t.empty() || t.size() % 2 != 0) return error("taps wants pairs of X Y");
    // All numbers are parsed before the first tap, so a bad one late in the list leaves no taps
    // behind. The values then go in pairs: four numbers make two taps.
    std::vector<double> v(t.size());
    for (size_t i = 0; i < t.size(); ++i)
        if (!parseNumber(t[i], v[i])) return error("taps wants numbers, got " + t[i]);
    for (size_t i = 0; i < v.size(); i += 2) tapAtWorld(static_cast<float>(v[i]), static_cast<float>(v[i + 1]));
    return "ok";
}

std::string Console::runTapScreen(const std::string& a) {
    double x = 0, y = 0;
    if (!readPoint(a, x, y)) return error("tap-screen wants a window pixel PX PY");
    Input::injectTap({static_cast<float>(x), static_cast<float>(y)});
    return "ok";
}

std::string Console::runKey(const std::string& a) {
    const auto [name, rest] = firstWord(a);
    static const std::map<std::string, Key> keys = {{"escape", Key::Escape}, {"enter", Key::Enter}, {"space", Key::Space}};
    const auto it = keys.find(name);
    if (it == keys.end() || !rest.empty()) return error("key wants escape, enter or space");
    Input::main().keyDown(it->second);
    return "ok";
}

std::string Console::runWheel(const std::string& a) {
    double notches = 0;
    // The limit applies to the size of the turn, and the sign is passed on: -3 is accepted, -1001
    // is not.
    if (!parseNumber(a, notches) || std::fabs(notches) > 1000) return error("wheel wants a number of notches");
    Input::main().wheel(static_cast<float>(notches));
    return "ok";
}

std::string Console::runClick(const std::string& a) {
    const auto [name, rest] = firstWord(a);
    if (name.empty() || !rest.empty()) return error("click wants one object name");
    GameObject* go = mEngine.world().find(name);
    if (!go) return error("no active object " + name);
    const RectTransform& r = go->rect();
    // The midpoint is taken in the object's own space and then mapped to the canvas: corners (-50,
    // -20) and (50, 20) give (0, 0), which the matrix moves to where the object stands.
    const Vec2 centre = r.canvasMatrix().apply((r.rectMin() + r.rectMax()) * 0.5f);
    Input::injectTap(Camera::main().fit().canvasToScreen(centre));
    return "ok";
}
