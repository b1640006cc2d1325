#pragma once
// A component that records its lifecycle calls, for engine tests.
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/object/describe.h"
#include "platform/scene/world.h"
#include "platform/scene/world_services.h"
#include "platform/time/scheduler.h"
#include "platform/time/time.h"
#include "platform/tween/tween.h"

inline std::vector<std::string>& probeEvents() {
    static std::vector<std::string> events;
    return events;
}

class Probe : public Component {
    COMPONENT(Probe)
public:
    std::string mTag = "p";
    int inValue = 0;
    float mSpeed = 1.5f;
    std::vector<int> arrList;
    std::map<int, std::vector<int>> arrGroups;
    Probe* mOther = nullptr;
    bool isDestroyOnAwake = false;
    bool isHideOnStart = false;
    static Probe* mIns;

    static void describe(Describer<Probe>& d) {
        d.field("mTag", &Probe::mTag)
            .field("inValue", &Probe::inValue)
            .field("mSpeed", &Probe::mSpeed)
            .field("arrList", &Probe::arrList)
            .field("arrGroups", &Probe::arrGroups)
            .field("mOther", &Probe::mOther)
            .field("isDestroyOnAwake", &Probe::isDestroyOnAwake)
            .field("isHideOnStart", &Probe::isHideOnStart)
            .op("bump", &Probe::bump)
            .op("add", &Probe::add)
            .op("note", &Probe::note)
            .instance("mIns", &Probe::mIns);
    }

    void bump() { ++inValue; }
    int add(int a, int b) { return a + b; }
    void note(std::string s) { probeEvents().push_back(mTag + ":note:" + s); }

protected:
    void record(const char* what) { probeEvents().push_back(mTag + ":" + what); }
    void awake() override {
        record("awake");
        if (isDestroyOnAwake) gameObject()->world()->destroy(gameObject());
    }
    void onEnable() override { record("enable"); }
    void onDisable() override { record("disable"); }
    void start() override {
        record("start");
        if (isHideOnStart) gameObject()->setActive(false);
    }
    void update() override { record("update"); }
    void lateUpdate() override { record("late"); }
    void onDestroy() override {
        record("destroy");
        if (mIns == this) mIns = nullptr;
    }
};

// A fresh world made current, with clean clock and schedulers, per test.
class WorldTest : public ::testing::Test {
protected:
    World world;
    void SetUp() override {
        World::setCurrent(&world);
        connectWorldServices(world);
        probeEvents().clear();
        Scheduler::main().clear();
        Tweener::main().clear();
        Time::reset();
        Probe::mIns = nullptr;
    }
    void TearDown() override {
        for (size_t i = 0; i < world.rootCount(); ++i) world.destroy(world.root(i));
        world.flushDestroyed();
        Scheduler::main().clear();
        Tweener::main().clear();
        World::setCurrent(nullptr);
    }
    // One frame of the engine loop without input or drawing.
    void frame(float dt = 1.0f / 60) {
        Time::beginFrame(dt);
        world.runStarts();
        world.runUpdates();
        Scheduler::main().tick();
        Tweener::main().tick(Time::deltaTime());
        world.runLateUpdates();
        world.flushDestroyed();
    }
    Probe* probe(const std::string& tag, GameObject* parent = nullptr) {
        GameObject* go = world.createObject(tag, parent);
        auto* p = go->addComponent<Probe>();
        p->mTag = tag;
        return p;
    }
};
