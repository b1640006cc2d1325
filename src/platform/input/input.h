#pragma once
#include <vector>

#include "platform/math.h"
#include "platform/object/world_service.h"

// The keys the game answers: backing out and pressing the focused button.
enum class Key { Escape, Enter, Space };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;  // window pixels, origin top-left
    TouchPhase phase = TouchPhase::Began;
};

// The touches of this frame in the current world. Fingers of a touch screen
// and the mouse (as one finger) arrive through the backend; the console
// injects taps. A touch that begins and ends within one frame is still seen
// as begun that frame.
class Input : public WorldService {
public:
    static const std::vector<Touch>& touches();
    static int touchCount() { return static_cast<int>(touches().size()); }
    static const Touch& getTouch(int i) { return touches()[static_cast<size_t>(i)]; }

    // The primary mouse button, for runs inside a development editor.
    static bool getMouseButtonDown(int button);
    static Vec2 mousePosition();
    // Whether a key went down in this frame.
    static bool getKeyDown(Key key);
    // Mouse-wheel notches of this frame, positive away from the user.
    static float wheelDelta();

    // A tap that begins in the next frame and ends in the one after.
    static void injectTap(Vec2 screen);
    static constexpr int kMouseFinger = -1;

    static Input& main() { return currentService<Input>(); }
    // Engine and backend side.
    void beginFrame();
    // The wheel notches and keys that arrived until now are this frame's:
    // called after the frame's events are polled, so they count at once.
    void latchPolled();
    void fingerDown(int id, Vec2 pos);
    void fingerMove(int id, Vec2 pos);
    void fingerUp(int id, Vec2 pos);
    void mouseButton(bool down, Vec2 pos);
    void mouseMove(Vec2 pos);
    void wheel(float notches) { mWheel += notches; }
    void keyDown(Key key) { mKeys |= 1u << static_cast<unsigned>(key); }
    // The keys of this frame have done their work: nothing else sees them.
    void useKeys() { mKeysThisFrame = 0; }

private:
    std::vector<Touch> mTouches;
    std::vector<int> mEndNextFrame;  // fingers lifted in the frame they began
    std::vector<Vec2> mInjected;
    std::vector<int> mInjectedDown;
    int mNextInjectedId = 1000;
    bool mMouseDownThisFrame = false, mMouseHeld = false;
    Vec2 mMouse;
    float mWheel = 0, mWheelThisFrame = 0;
    unsigned mKeys = 0, mKeysThisFrame = 0;

    Touch* findTouch(int id);
};
