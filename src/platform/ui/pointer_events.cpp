#include "platform/ui/pointer_events.h"

#include "platform/canvas.h"
#include "platform/object/game_object.h"
#include "platform/object/world.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"

namespace {
void collectTargets(GameObject* go, std::vector<Graphic*>& out) {
    if (go->isDestroyed() || !go->activeSelf()) return;
    for (auto& c : go->components())
        if (c->isGraphic() && c->isActiveAndEnabled()) {
            auto* g = static_cast<Graphic*>(c.get());
            if (g->raycastTarget) out.push_back(g);
        }
    for (size_t i = 0; i < go->childCount(); ++i) collectTargets(go->child(i), out);
}
}  // namespace

Button* PointerEvents::buttonAt(const World& world, Vec2 screen, const CanvasFit& fit) const {
    std::vector<Graphic*> targets;
    for (size_t i = 0; i < world.rootCount(); ++i) collectTargets(world.root(i), targets);
    const Vec2 canvas = fit.screenToCanvas(screen);
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        if (!(*it)->containsCanvasPoint(canvas)) continue;
        for (GameObject* go = (*it)->gameObject(); go; go = go->parent())
            if (auto* b = go->getComponent<Button>(); b && b->isActiveAndEnabled()) return b->interactable ? b : nullptr;
        return nullptr;
    }
    return nullptr;
}

void PointerEvents::process(const World& world, const std::vector<Touch>& touches, const CanvasFit& fit) {
    for (const Touch& t : touches) {
        if (t.phase == TouchPhase::Began) {
            if (Button* b = buttonAt(world, t.position, fit)) {
                mPressed[t.fingerId] = b;
                b->setPressed(true);
            }
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            auto it = mPressed.find(t.fingerId);
            if (it == mPressed.end()) continue;
            Button* pressed = it->second;
            mPressed.erase(it);
            pressed->setPressed(false);
            if (t.phase == TouchPhase::Ended && buttonAt(world, t.position, fit) == pressed) pressed->click();
        }
    }
}

void PointerEvents::cancel(int fingerId) {
    auto it = mPressed.find(fingerId);
    if (it == mPressed.end()) return;
    it->second->setPressed(false);
    mPressed.erase(it);
}

void PointerEvents::beforeFree() {
    std::erase_if(mPressed, [](const auto& e) { return e.second->isDestroyed(); });
}
