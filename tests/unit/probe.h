#pragma once
// A component that records its lifecycle calls, for engine tests.
#include <string>
#include <vector>

#include "platform/app/engine.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "platform/object/component.h"
#include "platform/object/game_object.h"
#include "platform/object/world.h"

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
    GameObject* mOtherObject = nullptr;
    bool isDestroyOnAwake = false;
    bool isHideOnStart = false;
    static Probe* mIns;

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
    void onDestroy() override { record("destroy"); }
};

// A fresh engine without a backend, per test: its world (made current) and
// every service on it start clean. frame() runs the engine's own frame.
class WorldTest : public ::testing::Test {
protected:
    Engine engine{Options{}};
    World& world = engine.world();

    void SetUp() override { probeEvents().clear(); }
    void frame(float dt = 1.0f / 60) { engine.step(dt); }
    Probe* probe(const std::string& tag, GameObject* parent = nullptr) {
        GameObject* go = world.createObject(tag, parent);
        auto* p = go->addComponent<Probe>();
        p->mTag = tag;
        return p;
    }
};

// A world reading the assets under `root`, with the log quiet (and emptied)
// during the test.
class AssetsWorldTest : public WorldTest {
protected:
    explicit AssetsWorldTest(const char* root) : mRoot(root) {}
    void SetUp() override {
        WorldTest::SetUp();
        Assets::setRoot(mRoot);
        Log::setQuiet(true);
        Log::drain();
    }
    void TearDown() override {
        Log::setQuiet(false);
        WorldTest::TearDown();
    }

private:
    const char* mRoot;
};
