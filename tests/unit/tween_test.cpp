/*
 * Checks easing curves, tweens, delayed calls and routines by stepping a test world frame by
 * frame. Time moves by the dt given to frame(), so results can be worked out by counting frames;
 * the web exchange alone also waits in real time, for its client's thread. A tween finds its
 * target through operation names held as strings, which Receiver records, while the scheduler
 * tests watch the inValue of a Probe. Tweener::main() is shared, so tests stop their tweens or
 * destroy the owner before counting what is left.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/desktop/curl_web_client.h"
#include "platform/object/describe.h"
#include "platform/time/time.h"
#include "platform/tween/easing.h"
#include "platform/tween/tween.h"
#include "platform/web/web_request.h"
#include "probe.h"

namespace {
// Receives tween values through operations named in the tween.
class Receiver : public Component {
    // Brings in the declaration of describe, which is defined below the class.
    COMPONENT(Receiver)
public:
    // One entry is added per tween step, so an index stands for a frame: values[4] is the state
    // after five steps.
    std::vector<float> values;
    std::vector<Vec3> points;
    int completions = 0;
    void take(float v) { values.push_back(v); }
    void takePoint(Vec3 p) { points.push_back(p); }
    void done() { ++completions; }
};
REGISTER_COMPONENT(Receiver);

void Receiver::describe(Describer<Receiver>& d) {
    // Makes the three methods callable by name. The onUpdate and onComplete strings in the tests
    // must match these names.
    DESCRIBE_OPS(d, take, takePoint, done);
}

TEST(Easing, EndsAreExactAndShapesAreRight) {
    for (Ease e : {Ease::Linear, Ease::OutExpo, Ease::OutBack, Ease::OutBounce}) {
        // The ends are compared exactly because the exponential formula alone gives 1 - 2^-10,
        // about 0.999, at t = 1, which would leave a tween just short of its goal.
        EXPECT_EQ(applyEase(e, 0), 0.0f);
        EXPECT_EQ(applyEase(e, 1), 1.0f);
    }
    EXPECT_NEAR(applyEase(Ease::OutExpo, 0.5f), 1 - std::pow(2.0f, -5.0f), 1e-6);
    // At t = 0.1 the curve is 1 - 2^-1, so half the way is covered in the first tenth of the time.
    EXPECT_NEAR(applyEase(Ease::OutExpo, 0.1f), 0.5f, 1e-6);
    // Back overshoots and settles; bounce touches 1 first at 1/2.75.
    EXPECT_GT(applyEase(Ease::OutBack, 0.7f), 1.05f);
    EXPECT_NEAR(applyEase(Ease::OutBounce, 1 / 2.75f), 1.0f, 1e-5);
    // Between the first touch and the second the curve dips; 0.55 lies near the lowest point of
    // that dip, at about 0.75.
    EXPECT_LT(applyEase(Ease::OutBounce, 0.55f), 0.95f);
    EXPECT_EQ(easeByName("easeOutBounce"), Ease::OutBounce);
    // An unknown name falls back to OutExpo.
    EXPECT_EQ(easeByName("whatever"), Ease::OutExpo);
}

class TweenTest : public WorldTest {
protected:
    Receiver* r = nullptr;
    void SetUp() override {
        WorldTest::SetUp();
        r = world.createObject("r")->addComponent<Receiver>();
    }
    // With the default step ten frames make one second.
    void run(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) frame(dt);
    }
};

TEST_F(TweenTest, OnceEndsExactlyAtTheEndAndCompletesOnce) {
    TweenParams s;
    s.from = 0.0f, s.to = 10.0f, s.duration = 1.0f, s.ease = Ease::Linear, s.onUpdate = "take", s.onComplete = "done";
    Tweener::main().start(r, s);
    run(15);
    // Fifteen frames run but the tween lasts ten: the start value is not delivered, the first
    // entry being the one at 0.1 s, and nothing follows the end.
    ASSERT_EQ(r->values.size(), 10u);
    EXPECT_NEAR(r->values[4], 5.0f, 1e-4);
    EXPECT_EQ(r->values.back(), 10.0f);
    EXPECT_EQ(r->completions, 1);
    EXPECT_EQ(Tweener::main().count(), 0u);
}

TEST_F(TweenTest, PingPongRunsBackAndLoopRestarts) {
    TweenParams s;
    s.from = 0.0f, s.to = 1.0f, s.duration = 1.0f, s.ease = Ease::Linear, s.onUpdate = "take";
    s.loop = LoopType::PingPong;
    Tweener::main().start(r, s);
    run(15);  // 1.5 s: half way back
    EXPECT_NEAR(r->values.back(), 0.5f, 1e-4);
    EXPECT_NEAR(r->values[11], 0.8f, 1e-4);  // 1.2 s
    r->values.clear();
    // Without the stop, the ping-pong tween would go on adding its values to the same list as the
    // new one.
    Tweener::main().stop(r);
    s.loop = LoopType::Loop;
    Tweener::main().start(r, s);
    run(12);  // 1.2 s: 0.2 into the second pass
    EXPECT_NEAR(r->values.back(), 0.2f, 1e-4);
    EXPECT_EQ(r->completions, 0);
}

TEST_F(TweenTest, SpeedSetsDurationFromDistance) {
    TweenParams s;
    // The distance is 50 (a 30-40-50 triangle), so at speed 100 the tween takes 0.5 s. After 0.3 s
    // it is 60% along, which puts x at 18.
    s.from = Vec3{0, 0, 0}, s.to = Vec3{30, 40, 0}, s.speed = 100, s.onUpdate = "takePoint", s.ease = Ease::Linear;
    Tweener::main().start(r, s);
    run(3);  // 0.3 s of 0.5 s
    ASSERT_EQ(r->points.size(), 3u);
    EXPECT_NEAR(r->points.back().x, 18.0f, 1e-3);
    run(3);
    EXPECT_EQ(r->points.back(), (Vec3{30, 40, 0}));
}

TEST_F(TweenTest, DisablingOrDestroyingTheOwnerEndsItsTweens) {
    TweenParams s;
    s.onUpdate = "take";
    Tweener::main().start(r, s);
    run(1);
    r->gameObject()->setActive(false);
    EXPECT_FALSE(Tweener::main().isRunning(r));
    r->gameObject()->setActive(true);
    Tweener::main().start(r, s);
    world.destroy(r->gameObject());
    // destroy() only marks the object; the flush carries it out without running a frame.
    world.flushDestroyed();
    EXPECT_EQ(Tweener::main().count(), 0u);
}

// Kept until destroyed, a tween only waits while its owner is inactive: no
// steps and no time pass, and it goes on where it was once shown again.
TEST_F(TweenTest, ATweenKeptUntilDestroyedWaitsWhileItsOwnerIsDisabled) {
    TweenParams s;
    s.from = 0.0f, s.to = 10.0f, s.ease = Ease::Linear, s.onUpdate = "take", s.untilDestroyed = true;
    Tweener::main().start(r, s);
    run(3);
    r->gameObject()->setActive(false);
    run(5);
    // Enabling the component while its object is still inactive must neither end the tween nor
    // move it on.
    r->setEnabled(true);
    EXPECT_TRUE(Tweener::main().isRunning(r));
    EXPECT_EQ(r->values.size(), 3u);
    r->gameObject()->setActive(true);
    run(2);
    // Three steps before the pause and two after make 0.5 s, half of the one-second default
    // duration. Had the five hidden frames counted, the tween would be at its end.
    EXPECT_NEAR(r->values.back(), 5.0f, 1e-4);
    // An explicit stop ends even a tween that is kept until destroyed.
    Tweener::main().stop(r);
    EXPECT_FALSE(Tweener::main().isRunning(r));
    Tweener::main().start(r, s);
    world.destroy(r->gameObject());
    world.flushDestroyed();
    EXPECT_EQ(Tweener::main().count(), 0u);
}

TEST_F(TweenTest, UnknownCallbackIsLoggedNotFatal) {
    Log::setQuiet(true);
    // Clears older lines, so that lines[0] below comes from this tween.
    Log::drain();
    TweenParams s;
    s.onUpdate = "noSuchOp";
    Tweener::main().start(r, s);
    run(1);
    Log::setQuiet(false);
    const auto lines = Log::drain();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("noSuchOp"), std::string::npos);
}

class SchedulerTest : public WorldTest {};

// The delay of 0.25 s falls between frames: after two frames 0.2 s have passed and nothing fires,
// and the third reaches 0.3 s. Five more frames show that the call does not repeat.
TEST_F(SchedulerTest, DelayedCallFiresOnceByNameAndCancelStopsIt) {
    Probe* p = probe("p");
    p->invoke("bump", 0.25f);
    for (int i = 0; i < 2; ++i) frame(0.1f);
    EXPECT_EQ(p->inValue, 0);
    frame(0.1f);
    EXPECT_EQ(p->inValue, 1);
    for (int i = 0; i < 5; ++i) frame(0.1f);
    EXPECT_EQ(p->inValue, 1);
    p->invoke("bump", 0.1f);
    EXPECT_TRUE(p->isInvoking("bump"));
    p->cancelInvoke();
    frame(0.5f);
    EXPECT_EQ(p->inValue, 1);
}

TEST_F(SchedulerTest, DelayedCallsFollowTheTimeScale) {
    Probe* p = probe("p");
    p->invoke("bump", 0.45f);
    Time::setTimeScale(0);
    for (int i = 0; i < 10; ++i) frame(0.1f);
    EXPECT_EQ(p->inValue, 0);
    Time::setTimeScale(1);
    for (int i = 0; i < 5; ++i) frame(0.1f);
    EXPECT_EQ(p->inValue, 1);
}

// Suspends twice, first on time and then on a condition. Both pointers are used after resuming, so
// what they point to must outlive the routine or the routine must be dropped first.
Routine waitThenBump(Probe* p, bool* finished) {
    co_await WaitForSeconds{0.25f};
    p->bump();
    WaitUntil bumpedToFive{[p] { return p->inValue >= 5; }};
    co_await bumpedToFive;
    *finished = true;
}

TEST_F(SchedulerTest, RoutineResumesOncePerFrameAfterItsWait) {
    Probe* p = probe("p");
    bool finished = false;
    p->startRoutine(waitThenBump(p, &finished));
    frame(0.1f);
    frame(0.1f);
    EXPECT_EQ(p->inValue, 0);
    frame(0.1f);
    EXPECT_EQ(p->inValue, 1);
    // Meets the second wait's condition from outside; the next frame sees it and lets the routine
    // finish.
    p->inValue = 5;
    frame(0.1f);
    EXPECT_TRUE(finished);
}

Routine fetch(WebRequest::Outcome* outcome) {
    auto request = WebRequest::post("http://127.0.0.1:1/api", "a=1", 5);
    // The predicate holds its own copy of the request handle and is asked again until the answer
    // is in.
    WaitUntil answered{[request] { return request->isDone(); }};
    co_await answered;
    *outcome = request->outcome();
}

TEST_F(SchedulerTest, RoutineWaitsForAWebExchangeAcrossFrames) {
    CurlWebClient client;
    Web::main().client = &client;
    Probe* p = probe("p");
    WebRequest::Outcome outcome = WebRequest::Outcome::Pending;
    p->startRoutine(fetch(&outcome));
    // Bounded: the refused connection answers at once; the wait is only for the thread.
    for (int i = 0; i < 1000 && outcome == WebRequest::Outcome::Pending; ++i) {
        // The frame lets the routine look at its request, and the sleep gives the client's thread
        // real time. A thousand rounds of 2 ms bound the wait to roughly two seconds, after which
        // a still pending outcome fails the check below.
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(outcome, WebRequest::Outcome::ConnectionError);
}

TEST_F(SchedulerTest, DestroyedOwnerDropsItsCallsAndRoutines) {
    Probe* p = probe("p");
    bool finished = false;
    p->invoke("bump", 0.1f);
    p->startRoutine(waitThenBump(p, &finished));
    world.destroy(p->gameObject());
    // Half a second is past both the 0.1 s call and the 0.25 s wait, so either would have come due
    // had it outlived its owner.
    frame(0.5f);
    EXPECT_EQ(world.scheduler().pendingInvokes(), 0u);
    frame(0.5f);
    EXPECT_FALSE(finished);
}
}  // namespace
