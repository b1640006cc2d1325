#pragma once
#include <map>
#include <vector>

#include "platform/input/input.h"

class Button;
class World;
struct CanvasFit;

// Turns touches into button clicks: a touch that begins on a button presses
// it; ending on the same button clicks it. The topmost graphic that catches
// taps decides what a touch is on, so panels shield the buttons below them.
class PointerEvents {
public:
    static PointerEvents& main();
    void process(const World& world, const std::vector<Touch>& touches, const CanvasFit& fit);
    void forgetDestroyed();
    void clear() { mPressed.clear(); }
    // The button a screen point would press, if any.
    Button* buttonAt(const World& world, Vec2 screen, const CanvasFit& fit) const;

private:
    std::map<int, Button*> mPressed;  // by finger
};
