#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/game_object.h"
#include "platform/object/scheduler.h"
#include "platform/object/world_service.h"

// Owns the object tree and drives the components' lifecycle. Destruction is
// deferred to a safe point between phases, so no list is ever changed while
// it is walked; destroyed objects are skipped from the moment they are marked.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The engine's world; a fresh engine (or world) makes itself current.
    static World& current();
    static void setCurrent(World* world);

    // The world's service of kind S, made on first use.
    template <class S>
    S& service() {
        return static_cast<S&>(serviceAt(world_detail::serviceSlot<S>(), &world_detail::makeService<S>));
    }
    WorldService& serviceAt(size_t slot, WorldService* (*make)());
    Scheduler& scheduler() { return mScheduler; }

    GameObject* createObject(const std::string& name, GameObject* parent = nullptr);
    void destroy(GameObject* go);
    void destroy(Component* c);

    // While held, new objects get no awake/onEnable until activateTree runs;
    // templates use this to set fields and references first.
    class Batch {
    public:
        explicit Batch(World& w) : mWorld(w) { ++mWorld.mBatchDepth; }
        ~Batch() { --mWorld.mBatchDepth; }

    private:
        World& mWorld;
    };
    bool inBatch() const { return mBatchDepth > 0; }
    // Delivers awake and onEnable through a subtree, as its active flags allow.
    void activateTree(GameObject* go);

    // One frame's phases, in this order.
    void runStarts();
    void runUpdates();
    void runLateUpdates();
    void flushDestroyed();
    void broadcastFocus(bool hasFocus);
    void broadcastPause(bool paused);

    // Destroys every root not marked to survive scene loads.
    void clearScene();

    size_t rootCount() const { return mRoots.size(); }
    GameObject* root(size_t i) const { return mRoots[i].get(); }
    // Every live component in tree order, optionally only active-and-enabled ones.
    void collect(std::vector<Component*>& out, bool activeOnly) const;
    void forEachObject(const std::function<void(GameObject*)>& fn) const;

    // Searches skip destroyed objects; the first match in tree order wins.
    // Only active objects count unless includeInactive is set.
    GameObject* findWithTag(std::string_view tag, bool includeInactive = false) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    GameObject* find(std::string_view name, bool includeInactive = false) const;
    template <class T>
    T* findComponent() const {
        T* found = nullptr;
        forEachObject([&](GameObject* go) {
            if (!found && go->activeInHierarchy()) found = go->getComponent<T>();
        });
        return found;
    }
    Component* findComponent(const ClassInfo& info) const;

    // Lifecycle plumbing used by GameObject.
    void added(Component* c);
    void refresh(Component* c);
    void refreshTree(GameObject* go);
    std::vector<std::unique_ptr<GameObject>>& siblingsOf(GameObject* go);

private:
    std::vector<std::unique_ptr<GameObject>> mRoots;
    std::vector<Component*> mPendingStart;
    std::vector<GameObject*> mDoomedObjects;
    std::vector<Component*> mDoomedComponents;
    std::vector<Component*> mScratch;
    std::vector<Component*> mReferrers;  // components whose fields can point at others
    std::vector<std::unique_ptr<WorldService>> mServices;  // by kind, see service()
    Scheduler mScheduler;
    int mBatchDepth = 0;

    void markDestroyed(GameObject* go);
    void deliverTeardown(GameObject* go);
    void teardown(Component* c);
    void collectFrom(GameObject* go, std::vector<Component*>& out, bool activeOnly, bool tickingOnly = false) const;
    void collectTicking(std::vector<Component*>& out) const;
};
