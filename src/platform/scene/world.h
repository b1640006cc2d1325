#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/game_object.h"

// Owns the object tree and drives the components' lifecycle. Destruction is
// deferred to a safe point between phases, so no list is ever changed while
// it is walked; destroyed objects are skipped from the moment they are marked.
class World {
public:
    World();
    ~World();

    // The engine's world; tests may create their own and make it current.
    static World& current();
    static void setCurrent(World* world);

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
    GameObject* findWithTag(std::string_view tag) const;  // active only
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

    // Called before destroyed components are freed, so schedulers drop them.
    void addFreeListener(std::function<void()> onBeforeFree);
    // Called when a component stops being active-and-enabled.
    void addDisableListener(std::function<void(Component*)> onDisabled);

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
    std::vector<std::function<void()>> mFreeListeners;
    std::vector<std::function<void(Component*)>> mDisableListeners;
    int mBatchDepth = 0;

    void markDestroyed(GameObject* go);
    void deliverTeardown(GameObject* go);
    void teardown(Component* c);
    void collectFrom(GameObject* go, std::vector<Component*>& out, bool activeOnly, bool tickingOnly = false) const;
    void collectTicking(std::vector<Component*>& out) const;
};
