#include <gtest/gtest.h>

#include "platform/assets.h"
#include "platform/input/input.h"
#include "platform/object/describe.h"
#include "platform/object/rect_transform.h"
#include "platform/object/routine.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/time.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/camera.h"
#include "platform/ui/image.h"
#include "probe.h"

namespace {
// Notes every phase of a frame that reaches it: a button click, its start,
// update and after-all update, a delayed call, a routine step and a tween
// step. In the marked frame its update destroys a victim and asks for a scene.
class PhaseRecorder : public Component {
    COMPONENT(PhaseRecorder)
public:
    std::string mTag = "r";
    GameObject* mVictim = nullptr;
    bool isActFrame = false;

    void clicked() { note("click"); }
    void called() { note("invoke"); }
    void tweened(float) { note("tween"); }
    void note(const std::string& what) { probeEvents().push_back(mTag + ":" + what); }

protected:
    void start() override { note("start"); }
    void update() override {
        note("update");
        if (!isActFrame) return;
        if (mVictim) gameObject()->world()->destroy(mVictim);
        SceneManager::loadScene("SceneA");
    }
    void lateUpdate() override { note("late"); }
};
REGISTER_COMPONENT(PhaseRecorder);

void PhaseRecorder::describe(Describer<PhaseRecorder>& d) {
    DESCRIBE_FIELDS(d, mTag);
    DESCRIBE_OPS(d, clicked, called, tweened);
}

Routine stepTwice(PhaseRecorder* r) {
    co_await WaitForFrame{};
    co_await WaitForFrame{};
    r->note("routine");
}

class FrameOrderTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Assets::setRoot(SWATTER_TEST_ASSETS);
    }
};

// One frame runs: input and button clicks, starts, updates, delayed calls,
// routines, tweens, after-all updates, destruction, then a scene load.
TEST_F(FrameOrderTest, OneFrameRunsItsPhasesInTheDocumentedOrder) {
    GameObject* go = world.createObject("Recorder");
    go->dontDestroyOnLoad();
    go->rect().sizeDelta = {400, 400};
    go->addComponent<Image>();
    auto* recorder = go->addComponent<PhaseRecorder>();
    auto* button = go->addComponent<Button>();
    button->onClick.push_back({go, "PhaseRecorder", "clicked", Json::array()});
    recorder->mVictim = probe("victim")->gameObject();

    // Frame A: the tap begins, the routine reaches its second wait, the delayed call is not due.
    recorder->invoke("called", 0.02f);
    recorder->startRoutine(stepTwice(recorder));
    TweenParams tween;
    tween.onUpdate = "tweened";
    Tweener::main().start(recorder, tween);
    const Vec3 centre = Camera::main().worldToScreenPoint(go->rect().worldPosition());
    Input::injectTap({centre.x, centre.y});
    frame();
    // Frame B: the tap ends on the button, a new component starts, and everything else comes due.
    world.createObject("Newcomer")->addComponent<PhaseRecorder>()->mTag = "new";
    recorder->isActFrame = true;
    probeEvents().clear();
    frame();

    EXPECT_EQ(probeEvents(), (std::vector<std::string>{
                                 "r:click",                     // pointer events
                                 "new:start",                   // starts
                                 "r:update", "new:update",      // updates (the victim, marked, is skipped)
                                 "r:invoke",                    // delayed calls
                                 "r:routine",                   // routines
                                 "r:tween",                     // tweens
                                 "r:late", "new:late",          // after-all updates
                                 "victim:disable", "victim:destroy",   // destruction
                                 "controller-probe:awake", "controller-probe:enable",  // the scene load
                                 "thing-a:awake", "thing-a:enable",
                             }));
}
}  // namespace

namespace {
// Half an hour of 1/60 s frames: the clock reads their sum within a
// millisecond, while each frame's time stays the single-precision 1/60.
TEST(ClockTest, HalfAnHourOfFramesDoesNotDrift) {
    Engine engine{Options{}};
    const float dt = 1.0f / 60;
    const int frames = 108000;
    for (int i = 0; i < frames; ++i) engine.step(dt);
    EXPECT_NEAR(Time::time(), frames * static_cast<double>(dt), 0.001);
    EXPECT_NEAR(Time::unscaledTime(), frames * static_cast<double>(dt), 0.001);
    EXPECT_EQ(Time::deltaTime(), dt);
    EXPECT_EQ(Time::frameCount(), frames);
}
}  // namespace
