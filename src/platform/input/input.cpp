/*
 * Turns backend events into a state that holds still for one frame. beginFrame ages the touches of
 * the previous frame, the event methods then change them, and latchPolled publishes the wheel and
 * keys gathered meanwhile. beginFrame has to come before polling, because it clears the mouse-down
 * flag that mouseButton sets. The static readers look at the current world's instance.
 */
#include "platform/input/input.h"

#include <algorithm>

Touch* Input::findTouch(int id) {
    for (Touch& t : mTouches)
        if (t.fingerId == id) return &t;
    return nullptr;
}

const std::vector<Touch>& Input::touches() { return main().mTouches; }
bool Input::getMouseButtonDown(int button) { return button == 0 && main().mMouseDownThisFrame; }
Vec2 Input::mousePosition() { return main().mMouse; }
float Input::wheelDelta() { return main().mWheelThisFrame; }
// Each key is one bit at its enum value: Space is 2, so keyDown sets 1 << 2 = 4, and shifting
// right by 2 brings it back to bit 0.
bool Input::getKeyDown(Key key) { return (main().mKeysThisFrame >> static_cast<unsigned>(key)) & 1u; }

// Call once per frame: a second call would replace the published values with the emptied
// accumulators.
void Input::latchPolled() {
    mWheelThisFrame = mWheel;
    mWheel = 0;
    mKeysThisFrame = mKeys;
    mKeys = 0;
}

void Input::beginFrame() {
    mMouseDownThisFrame = false;
    // Drops touches whose end was already visible for a frame. Running this after the loops below
    // would remove new ends before anyone saw them.
    std::erase_if(mTouches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : mTouches)
        if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved) t.phase = TouchPhase::Stationary;
    for (int id : mEndNextFrame)
        if (Touch* t = findTouch(id)) t->phase = TouchPhase::Ended;
    mEndNextFrame.clear();
    // Injected taps: down this frame, up the next.
    for (int id : mInjectedDown)
        if (Touch* t = findTouch(id)) t->phase = TouchPhase::Ended;
    mInjectedDown.clear();
    // Runs after the loop that ends earlier taps, or a tap would end in the frame it began. The
    // first gets id 1000: Began now, Ended at the next beginFrame, erased at the one after.
    for (Vec2 p : mInjected) {
        const int id = mNextInjectedId++;
        mTouches.push_back({id, p, TouchPhase::Began});
        mInjectedDown.push_back(id);
    }
    mInjected.clear();
}

void Input::fingerDown(int id, Vec2 pos) {
    // A repeated down for a known finger only moves it, keeping ids unique in the list.
    if (Touch* t = findTouch(id)) {
        t->position = pos;
        return;
    }
    mTouches.push_back({id, pos, TouchPhase::Began});
}

void Input::fingerMove(int id, Vec2 pos) {
    Touch* t = findTouch(id);
    if (!t) return;
    t->position = pos;
    // Began stays Began, so a move in the same frame does not hide the start.
    if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
}

void Input::fingerUp(int id, Vec2 pos) {
    Touch* t = findTouch(id);
    if (!t) return;
    t->position = pos;
    if (t->phase == TouchPhase::Began) mEndNextFrame.push_back(id);
    else t->phase = TouchPhase::Ended;
}

void Input::mouseButton(bool down, Vec2 pos) {
    mMouse = pos;
    // Acting only on changes of mMouseHeld ignores repeated presses and a release without a press.
    if (down && !mMouseHeld) {
        mMouseDownThisFrame = true;
        fingerDown(kMouseFinger, pos);
    } else if (!down && mMouseHeld) {
        fingerUp(kMouseFinger, pos);
    }
    mMouseHeld = down;
}

void Input::mouseMove(Vec2 pos) {
    mMouse = pos;
    if (mMouseHeld) fingerMove(kMouseFinger, pos);
}

void Input::injectTap(Vec2 screen) { main().mInjected.push_back(screen); }
