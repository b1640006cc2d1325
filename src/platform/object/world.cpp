/*
 * Owns the object tree, delivers component hooks from awake to destroy, and frees what was
 * destroyed. Destruction has two stages: destroy() marks a whole subtree at once, and
 * flushDestroyed() later runs the teardown hooks, clears references and releases the memory. Until
 * that flush, marked objects stay readable, so loops can test mDestroyed on pointers they already
 * hold. Hooks may change the tree while it is being walked, hence the index loops, snapshots and
 * repeated checks.
 */
#include "platform/object/world.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/object/rect_transform.h"
#include "platform/object/class_info.h"

namespace {
World* gCurrent = nullptr;

bool visit(GameObject* go, const std::function<bool(GameObject*)>& fn) {
    // A destroyed object hides its whole subtree but returns true, so the walk goes on with its
    // siblings; false stops the entire walk.
    if (go->isDestroyed()) return true;
    if (!fn(go)) return false;
    for (size_t i = 0; i < go->childCount(); ++i)
        if (!visit(go->child(i), fn)) return false;
    return true;
}
}  // namespace

World::World() { gCurrent = this; }

World::~World() {
    // Every object goes through its teardown, so static instances and
    // references are cleared before the memory goes.
    for (auto& r : mRoots) destroy(r.get());
    flushDestroyed();
    mScheduler.clear();
    // Teardown above may still use services; they go last.
    mServices.clear();
    // Another world may have become current since, and must stay so.
    if (gCurrent == this) gCurrent = nullptr;
}

size_t world_detail::nextServiceSlot() {
    // The counter is shared by all worlds, so a slot number means the same service in each, while
    // every world keeps its own instance.
    static size_t next = 0;
    return next++;
}

WorldService& world_detail::currentService(size_t slot, WorldService* (*make)()) {
    return World::current().serviceAt(slot, make);
}

WorldService& World::serviceAt(size_t slot, WorldService* (*make)()) {
    if (slot >= mServices.size()) mServices.resize(slot + 1);
    std::unique_ptr<WorldService>& s = mServices[slot];
    if (!s) s.reset(make());
    return *s;
}

World& World::current() {
    if (!gCurrent) {
        // Code run outside any engine (a tool, a test of one class) gets a world of its own.
        static World fallback;
        // The World constructor sets gCurrent when the fallback is first made, but that happens
        // once; this line restores it when current() is called again after setCurrent(nullptr) or
        // the end of another world.
        gCurrent = &fallback;
    }
    return *gCurrent;
}

void World::setCurrent(World* world) { gCurrent = world; }

GameObject* World::createObject(const std::string& name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(this, name);
    GameObject* go = owned.get();
    if (parent) {
        go->mParent = parent;
        parent->mChildren.push_back(std::move(owned));
    } else {
        mRoots.push_back(std::move(owned));
    }
    return go;
}

std::vector<std::unique_ptr<GameObject>>& World::siblingsOf(GameObject* go) {
    return go->mParent ? go->mParent->mChildren : mRoots;
}

void World::added(Component* c) {
    // flushDestroyed clears references only in the components listed here; one left out could keep
    // a pointer to freed memory.
    if (!c->classInfo().referenceFields().empty()) mReferrers.push_back(c);
}

void World::refresh(Component* c) {
    GameObject* go = c->mObject;
    // While a batch is open no hooks run, so a later refresh is needed to deliver them.
    if (c->mDestroyed || mBatchDepth > 0) return;
    const bool active = go->activeInHierarchy() && !go->isDestroyed();
    if (active && !c->mAwoken) {
        c->mAwoken = true;
        c->awake();
        // awake() may destroy the component or switch its object off, which makes the earlier
        // `active` out of date. mEnabled is read after this as well, so awake() can disable its
        // own component before onEnable.
        if (c->mDestroyed || !go->activeInHierarchy()) return;
    }
    const bool want = active && c->mEnabled && c->mAwoken;
    if (want && !c->mEnableDelivered) {
        c->mEnableDelivered = true;
        // A component switched off and on again before its start is queued twice; runStarts skips
        // the second entry through mStarted.
        if (!c->mStarted) mPendingStart.push_back(c);
        c->onEnable();
    } else if (!want && c->mEnableDelivered) {
        c->mEnableDelivered = false;
        // Stops routines but leaves delayed calls queued, and tells the services before the
        // component's own onDisable.
        mScheduler.stopRoutines(c);
        for (auto& s : mServices)
            if (s) s->componentDisabled(c);
        c->onDisable();
    }
}

void World::refreshTree(GameObject* go) {
    if (go->isDestroyed()) return;
    // Index loops: hooks may add components or children while we walk.
    for (size_t i = 0; i < go->mComponents.size(); ++i) {
        refresh(go->mComponents[i].get());
        if (go->isDestroyed()) return;
    }
    for (size_t i = 0; i < go->mChildren.size(); ++i) refreshTree(go->mChildren[i].get());
}

void World::activateTree(GameObject* go) { refreshTree(go); }

void World::destroy(GameObject* go) {
    if (!go || go->isDestroyed()) return;
    markDestroyed(go);
    // Only the top object is queued; its descendants are marked, so destroying them later returns
    // early. A child destroyed before its parent is queued on its own, which the flush allows for.
    mDoomedObjects.push_back(go);
}

void World::destroy(Component* c) {
    if (!c || c->mDestroyed) return;
    if (c == &c->gameObject()->rect()) {
        Log::line("cannot destroy the RectTransform of " + c->gameObject()->name);
        return;
    }
    c->mDestroyed = true;
    mDoomedComponents.push_back(c);
}

void World::markDestroyed(GameObject* go) {
    go->mDestroyed = true;
    for (auto& c : go->mComponents) c->mDestroyed = true;
    for (auto& ch : go->mChildren) markDestroyed(ch.get());
}

// Children go first, so a parent's onDestroy runs after those of its descendants.
void World::deliverTeardown(GameObject* go) {
    for (auto& ch : go->mChildren) deliverTeardown(ch.get());
    for (auto& c : go->mComponents) teardown(c.get());
}

void World::teardown(Component* c) {
    if (c->mEnableDelivered) {
        c->mEnableDelivered = false;
        c->onDisable();
    }
    // Once only, even when an object and its ancestor were both destroyed.
    if (c->mAwoken) {
        c->mAwoken = false;
        c->onDestroy();
    }
}

void World::flushDestroyed() {
    // Teardown hooks may destroy more, so loop until nothing is left.
    while (!mDoomedObjects.empty() || !mDoomedComponents.empty()) {
        std::vector<GameObject*> objects;
        // Swapped out so that destroys made by hooks land in the emptied lists and wait for the
        // next round.
        objects.swap(mDoomedObjects);
        std::vector<Component*> components;
        components.swap(mDoomedComponents);
        // A component whose object also goes is freed with the object.
        std::erase_if(components, [](Component* c) { return c->gameObject()->isDestroyed(); });
        for (GameObject* go : objects) deliverTeardown(go);
        for (Component* c : components) teardown(c);
        // The clean-ups from here on read flags on destroyed components, so they must come before
        // the memory is freed below.
        mScheduler.purgeDestroyed();
        for (auto& s : mServices)
            if (s) s->beforeFree();
        // Fields that point at what goes read null afterwards, never freed memory.
        std::erase_if(mReferrers, [](Component* c) { return c->mDestroyed; });
        forgetDestroyedReferences(mReferrers);
        std::erase_if(mPendingStart, [](Component* c) { return c->mDestroyed; });
        for (Component* c : components) {
            auto& list = c->gameObject()->mComponents;
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        // Objects under a destroyed ancestor go with it; free only the topmost.
        for (GameObject* go : objects) {
            // When a child was destroyed before its parent, both are queued, and erasing the
            // parent frees the child too.
            bool underDoomed = false;
            for (GameObject* p = go->mParent; p; p = p->mParent)
                if (std::find(objects.begin(), objects.end(), p) != objects.end()) underDoomed = true;
            if (underDoomed) continue;
            auto& siblings = siblingsOf(go);
            std::erase_if(siblings, [go](const std::unique_ptr<GameObject>& p) { return p.get() == go; });
        }
    }
}

// mSurvives is read on roots alone: a surviving root keeps its whole tree, and the flag on a child
// has no effect here.
void World::clearScene() {
    for (auto& r : mRoots)
        if (!r->mSurvives) destroy(r.get());
    flushDestroyed();
}

void World::runStarts() {
    // Starts may clone objects whose starts then run in this same frame.
    for (size_t i = 0; i < mPendingStart.size(); ++i) {
        Component* c = mPendingStart[i];
        // An inactive component is passed over but stays queued, since the erase below takes only
        // started or destroyed ones.
        if (c->mDestroyed || c->mStarted || !c->isActiveAndEnabled()) continue;
        c->mStarted = true;
        c->start();
    }
    std::erase_if(mPendingStart, [](Component* c) { return c->mStarted || c->mDestroyed; });
}

void World::collectFrom(GameObject* go, std::vector<Component*>& out, bool activeOnly, bool tickingOnly) const {
    // Testing activeSelf at each level is enough, because an inactive parent has already ended the
    // walk down.
    if (go->isDestroyed() || (activeOnly && !go->activeSelf())) return;
    for (auto& c : go->mComponents)
        if ((!activeOnly || (c->mEnabled && c->mEnableDelivered)) && (!tickingOnly || c->mTicks)) out.push_back(c.get());
    for (auto& ch : go->mChildren) collectFrom(ch.get(), out, activeOnly, tickingOnly);
}

void World::collect(std::vector<Component*>& out, bool activeOnly) const {
    for (auto& r : mRoots) collectFrom(r.get(), out, activeOnly);
}

void World::collectTicking(std::vector<Component*>& out) const {
    out.clear();
    for (auto& r : mRoots) collectFrom(r.get(), out, true, true);
}

void World::runUpdates() {
    // The list is a snapshot: components added by an update wait for the next pass, and each is
    // tested again because an earlier update may have destroyed or disabled it.
    collectTicking(mScratch);
    for (Component* c : mScratch)
        if (c->mStarted && !c->mDestroyed && c->isActiveAndEnabled()) c->update();
}

void World::runLateUpdates() {
    collectTicking(mScratch);
    for (Component* c : mScratch)
        if (c->mStarted && !c->mDestroyed && c->isActiveAndEnabled()) c->lateUpdate();
}

void World::broadcastFocus(bool hasFocus) {
    // A list of its own leaves mScratch intact if the event arrives during an update pass.
    std::vector<Component*> list;
    collect(list, true);
    for (Component* c : list)
        if (!c->mDestroyed && c->isActiveAndEnabled()) c->onApplicationFocus(hasFocus);
}

void World::broadcastPause(bool paused) {
    std::vector<Component*> list;
    collect(list, true);
    for (Component* c : list)
        if (!c->mDestroyed && c->isActiveAndEnabled()) c->onApplicationPause(paused);
}

void World::forEachObject(const std::function<void(GameObject*)>& fn) const {
    for (auto& r : mRoots) visit(r.get(), [&](GameObject* go) {
            fn(go);
            return true;
        });
}

GameObject* World::findWithTag(std::string_view tag, bool includeInactive) const {
    GameObject* found = nullptr;
    for (auto& r : mRoots) {
        visit(r.get(), [&](GameObject* go) {
            if (go->tag == tag && (includeInactive || go->activeInHierarchy())) found = go;
            return found == nullptr;
        });
        if (found) break;
    }
    return found;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    forEachObject([&](GameObject* go) {
        if (go->tag == tag && go->activeInHierarchy()) out.push_back(go);
    });
    return out;
}

GameObject* World::find(std::string_view name, bool includeInactive) const {
    // A path "A/B" names a root-to-leaf chain; a plain name matches anywhere.
    const auto slash = name.find('/');
    GameObject* found = nullptr;
    GameObject* inactive = nullptr;
    forEachObject([&](GameObject* go) {
        if (found) return;
        GameObject* hit = nullptr;
        if (slash == std::string_view::npos) {
            if (go->name == name) hit = go;
        } else if (go->name == name.substr(0, slash)) {
            // For "HUD/Score/Text", an object named HUD at any depth is asked for "Score/Text".
            hit = go->findPath(name.substr(slash + 1));
        }
        if (!hit) return;
        // An active match wins even when an inactive one came first; the first inactive one is
        // kept as a fallback.
        if (hit->activeInHierarchy()) found = hit;
        else if (!inactive) inactive = hit;
    });
    return found ? found : (includeInactive ? inactive : nullptr);
}

Component* World::findComponent(const ClassInfo& info) const {
    Component* found = nullptr;
    forEachObject([&](GameObject* go) {
        if (!found && go->activeInHierarchy()) found = go->getComponent(info);
    });
    return found;
}
