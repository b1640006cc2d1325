#include "platform/ui/key_buttons.h"

#include "platform/input/input.h"
#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/world.h"
#include "platform/ui/button.h"

REGISTER_COMPONENT(KeyButtons);

void KeyButtons::describe(Describer<KeyButtons>& d) { DESCRIBE_FIELDS(d, mBtnBack, mBtnFocus); }

namespace {
// The last active KeyButtons in drawing order: the one drawn on top.
void findTopmost(GameObject* go, KeyButtons*& top) {
    if (go->isDestroyed() || !go->activeSelf()) return;
    if (auto* k = go->getComponent<KeyButtons>(); k && k->isActiveAndEnabled()) top = k;
    for (size_t i = 0; i < go->childCount(); ++i) findTopmost(go->child(i), top);
}
bool usable(const Button* b) { return b && b->isActiveAndEnabled() && b->interactable; }
}  // namespace

void KeyButtons::update() {
    const bool back = Input::getKeyDown(Key::Escape);
    const bool press = Input::getKeyDown(Key::Enter) || Input::getKeyDown(Key::Space);
    if (!back && !press) return;
    KeyButtons* top = nullptr;
    const World& world = *gameObject()->world();
    for (size_t i = 0; i < world.rootCount(); ++i) findTopmost(world.root(i), top);
    if (top != this) return;
    // Used up before the click, so a dialog the click opens does not take the same press.
    Input::main().useKeys();
    if (back && usable(mBtnBack)) mBtnBack->click();
    else if (press && usable(mBtnFocus)) mBtnFocus->click();
}
