#include "platform/input/input.h"

#include <algorithm>

namespace {
struct State {
    std::vector<Touch> touches;
    std::vector<int> endNextFrame;  // fingers lifted in the frame they began
    std::vector<Vec2> injected;
    std::vector<int> injectedDown;
    int nextInjectedId = 1000;
    bool mouseDownThisFrame = false, mouseHeld = false;
    Vec2 mouse;
};
State& state() {
    static State s;
    return s;
}
Touch* findTouch(int id) {
    for (Touch& t : state().touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}
}  // namespace

const std::vector<Touch>& Input::touches() { return state().touches; }
bool Input::getMouseButtonDown(int button) { return button == 0 && state().mouseDownThisFrame; }
Vec2 Input::mousePosition() { return state().mouse; }

void Input::beginFrame() {
    State& s = state();
    s.mouseDownThisFrame = false;
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : s.touches)
        if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved) t.phase = TouchPhase::Stationary;
    for (int id : s.endNextFrame)
        if (Touch* t = findTouch(id)) t->phase = TouchPhase::Ended;
    s.endNextFrame.clear();
    // Injected taps: down this frame, up the next.
    for (int id : s.injectedDown)
        if (Touch* t = findTouch(id)) t->phase = TouchPhase::Ended;
    s.injectedDown.clear();
    for (Vec2 p : s.injected) {
        const int id = s.nextInjectedId++;
        s.touches.push_back({id, p, TouchPhase::Began});
        s.injectedDown.push_back(id);
    }
    s.injected.clear();
}

void Input::fingerDown(int id, Vec2 pos) {
    if (Touch* t = findTouch(id)) {
        t->position = pos;
        return;
    }
    state().touches.push_back({id, pos, TouchPhase::Began});
}

void Input::fingerMove(int id, Vec2 pos) {
    Touch* t = findTouch(id);
    if (!t) return;
    t->position = pos;
    if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
}

void Input::fingerUp(int id, Vec2 pos) {
    Touch* t = findTouch(id);
    if (!t) return;
    t->position = pos;
    if (t->phase == TouchPhase::Began) state().endNextFrame.push_back(id);
    else t->phase = TouchPhase::Ended;
}

void Input::mouseButton(bool down, Vec2 pos) {
    State& s = state();
    s.mouse = pos;
    if (down && !s.mouseHeld) {
        s.mouseDownThisFrame = true;
        fingerDown(kMouseFinger, pos);
    } else if (!down && s.mouseHeld) {
        fingerUp(kMouseFinger, pos);
    }
    s.mouseHeld = down;
}

void Input::mouseMove(Vec2 pos) {
    state().mouse = pos;
    if (state().mouseHeld) fingerMove(kMouseFinger, pos);
}

void Input::injectTap(Vec2 screen) { state().injected.push_back(screen); }

void Input::reset() { state() = State{}; }
