/*
 * Edits and searches a tree in which objects own their children and components through unique_ptr,
 * while parent links are plain pointers. Tree edits work on the sibling list the world hands out
 * for an object, and the world is then told to refresh the moved or switched subtree. Objects and
 * components marked destroyed can still sit in the lists; the lookups here by name or class skip
 * them.
 */
#include "platform/object/game_object.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/object/class_info.h"
#include "platform/object/world.h"
#include "platform/object/rect_transform.h"

GameObject::GameObject(World* world, std::string objectName) : name(std::move(objectName)), mWorld(world) {
    // mRect stays valid while mComponents grows, because the vector moves the owning pointers and
    // not the RectTransform itself.
    auto rect = std::make_unique<RectTransform>();
    rect->mObject = this;
    mRect = rect.get();
    mComponents.push_back(std::move(rect));
}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* go = this; go; go = go->mParent)
        if (!go->mActive) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (mActive == active || mDestroyed) return;
    mActive = active;
    mWorld->refreshTree(this);
}

GameObject* GameObject::findChild(std::string_view childName) const {
    for (auto& c : mChildren)
        if (!c->mDestroyed && c->name == childName) return c.get();
    return nullptr;
}

GameObject* GameObject::findPath(std::string_view path) const {
    // "Panel/Title" finds Panel first, then Title below it. An empty path returns the object
    // itself, and a missing step ends the walk with null.
    const GameObject* at = this;
    while (at && !path.empty()) {
        const auto slash = path.find('/');
        at = at->findChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

void GameObject::setParent(GameObject* newParent) {
    if (newParent == mParent || mDestroyed) return;
    // The walk starts at newParent itself, so parenting an object to itself is refused too; a
    // cycle would cut the subtree off from its root.
    for (GameObject* p = newParent; p; p = p->mParent)
        if (p == this) {
            Log::line("cannot move " + name + " under its own descendant");
            return;
        }
    auto& from = mWorld->siblingsOf(this);
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
    // Ownership has to leave the slot before erase, which would otherwise delete this object.
    // mParent changes only afterwards, because the second siblingsOf call must find the new list.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    mParent = newParent;
    mWorld->siblingsOf(this).push_back(std::move(self));
    mWorld->refreshTree(this);
}

void GameObject::setAsFirstSibling() {
    auto& list = mWorld->siblingsOf(this);
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    // With [A, B, C] and this as C, the result is [C, A, B]: the others keep their order.
    std::rotate(list.begin(), it, it + 1);
}

void GameObject::setAsLastSibling() {
    auto& list = mWorld->siblingsOf(this);
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    std::rotate(it, it + 1, list.end());
}

int GameObject::siblingIndex() const {
    auto& list = mWorld->siblingsOf(const_cast<GameObject*>(this));
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

Component* GameObject::addComponent(const ClassInfo& info) {
    if (!info.create) {
        Log::line("cannot add " + info.name + " to " + name + ": not a component class");
        return nullptr;
    }
    std::unique_ptr<Component> c(info.create());
    c->mObject = this;
    Component* raw = c.get();
    mComponents.push_back(std::move(c));
    mWorld->added(raw);
    mWorld->refresh(raw);
    return raw;
}

Component* GameObject::getComponent(const ClassInfo& info) const {
    for (auto& c : mComponents)
        if (!c->isDestroyed() && c->classInfo().derivesFrom(info)) return c.get();
    return nullptr;
}

Component* GameObject::getComponent(std::string_view className) const {
    for (auto& c : mComponents)
        if (!c->isDestroyed() && c->classInfo().name == className) return c.get();
    return nullptr;
}

void GameObject::dontDestroyOnLoad() {
    GameObject* top = this;
    while (top->mParent) top = top->mParent;
    // Marks the current root only, so a child moved to another root later does not take the mark
    // along.
    top->mSurvives = true;
}
