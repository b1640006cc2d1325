#pragma once
#include <map>
#include <vector>

#include "platform/input/input.h"
#include "platform/object/world_service.h"

class Button;
class GameObject;
class World;
struct CanvasFit;

// Turns touches into button clicks: a touch that begins on a button presses
// it; ending on the same button clicks it. The topmost graphic that catches
// taps decides what a touch is on, so panels shield the buttons below them.
class PointerEvents : public WorldService {
public:
    static PointerEvents& main() { return currentService<PointerEvents>(); }
    void process(const World& world, const std::vector<Touch>& touches, const CanvasFit& fit);
    // The button a screen point would press, if any.
    Button* buttonAt(const World& world, Vec2 screen, const CanvasFit& fit) const;
    // Whether a picture drawn after `below` and its children, so above them on
    // screen (an open dialog, say), catches a screen point.
    bool coveredAt(const World& world, Vec2 screen, const CanvasFit& fit, const GameObject* below) const;
    // A finger that turned into a drag presses nothing any more: its lift clicks nothing.
    void cancel(int fingerId);

private:
    std::map<int, Button*> mPressed;  // by finger
    void beforeFree() override;
};
