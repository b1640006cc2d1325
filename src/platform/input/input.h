#pragma once
#include <vector>

#include "platform/math.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;  // window pixels, origin top-left
    TouchPhase phase = TouchPhase::Began;
};

// The touches of this frame. Fingers of a touch screen and the mouse (as one
// finger) arrive through the backend; the console injects taps. A touch
// that begins and ends within one frame is still seen as begun that frame.
class Input {
public:
    static const std::vector<Touch>& touches();
    static int touchCount() { return static_cast<int>(touches().size()); }
    static const Touch& getTouch(int i) { return touches()[static_cast<size_t>(i)]; }

    // The primary mouse button, for runs inside a development editor.
    static bool getMouseButtonDown(int button);
    static Vec2 mousePosition();

    // Backend side.
    static void beginFrame();
    static void fingerDown(int id, Vec2 pos);
    static void fingerMove(int id, Vec2 pos);
    static void fingerUp(int id, Vec2 pos);
    static void mouseButton(bool down, Vec2 pos);
    static void mouseMove(Vec2 pos);
    // A tap that begins in the next frame and ends in the one after.
    static void injectTap(Vec2 screen);
    static void reset();
    static constexpr int kMouseFinger = -1;
};
