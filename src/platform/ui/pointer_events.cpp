/*
 * Finds what lies under a screen point by walking the object tree in drawing order, and turns
 * touch phases into presses and clicks. process() remembers in mPressed which button each finger
 * went down on, and the lift looks the finger up there. cancel() and beforeFree() take entries out
 * early, after which the lift finds nothing to click. Hits are tested in canvas units, so screen
 * points are converted first.
 */
#include "platform/ui/pointer_events.h"

#include "platform/canvas.h"
#include "platform/object/game_object.h"
#include "platform/object/world.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"

namespace {
// The pictures that catch taps, in drawing order. With `skip`, only those
// drawn after skip's subtree (which is left out) are kept; `passed` tells
// whether the walk has gone by it.
void collectTargets(GameObject* go, std::vector<Graphic*>& out, const GameObject* skip, bool& passed) {
    // An inactive object hides its whole subtree. If skip lies in one, passed stays false and
    // nothing is collected.
    if (go->isDestroyed() || !go->activeSelf()) return;
    if (go == skip) {
        passed = true;
        return;
    }
    // Parents come before their children, so the pictures of skip's own ancestors are passed over
    // as lying beneath it.
    if (passed)
        for (auto& c : go->components())
            if (c->isGraphic() && c->isActiveAndEnabled()) {
                auto* g = static_cast<Graphic*>(c.get());
                if (g->raycastTarget) out.push_back(g);
            }
    for (size_t i = 0; i < go->childCount(); ++i) collectTargets(go->child(i), out, skip, passed);
}
std::vector<Graphic*> targetsAfter(const World& world, const GameObject* skip) {
    std::vector<Graphic*> targets;
    bool passed = skip == nullptr;
    for (size_t i = 0; i < world.rootCount(); ++i) collectTargets(world.root(i), targets, skip, passed);
    return targets;
}
}  // namespace

bool PointerEvents::coveredAt(const World& world, Vec2 screen, const CanvasFit& fit, const GameObject* below) const {
    const Vec2 canvas = fit.screenToCanvas(screen);
    for (Graphic* g : targetsAfter(world, below))
        if (g->containsCanvasPoint(canvas)) return true;
    return false;
}

Button* PointerEvents::buttonAt(const World& world, Vec2 screen, const CanvasFit& fit) const {
    const std::vector<Graphic*> targets = targetsAfter(world, nullptr);
    const Vec2 canvas = fit.screenToCanvas(screen);
    // Backwards through drawing order, so the first hit is the topmost picture, and it alone
    // decides.
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        if (!(*it)->containsCanvasPoint(canvas)) continue;
        // The picture may be a part of the button, such as its label, so the nearest active Button
        // up the tree gets the touch. One that is not interactable still ends the search: the
        // touch does not go on to a button further up.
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
            // No entry means the finger began off any button or was cancelled since.
            if (it == mPressed.end()) continue;
            Button* pressed = it->second;
            // Erased before click(), so the entry is already gone whatever the click sets off.
            mPressed.erase(it);
            pressed->setPressed(false);
            // The button is looked up again at the lift, so a finger that slid away, a picture now
            // covering the button or a button no longer interactable gives no click.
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
    // Entries of destroyed buttons go, so a later lift cannot reach a freed one through mPressed.
    std::erase_if(mPressed, [](const auto& e) { return e.second->isDestroyed(); });
}
