/*
 * Checks how raw finger and mouse events become touch phases, and how those become button clicks.
 * beginFrame moves every touch on by one phase, so the tests call it between events to act out
 * single frames. The pointer tests pass the touches on to PointerEvents with a canvas fit and
 * count the clicks on a Probe.
 */
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/scene/object_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/camera.h"
#include "platform/ui/pointer_events.h"
#include "probe.h"

namespace {
// Returns each entry of the finger, so comparing with a list of one phase also proves that it is
// listed only once.
std::vector<TouchPhase> phasesOf(int id) {
    std::vector<TouchPhase> out;
    for (const Touch& t : Input::touches())
        if (t.fingerId == id) out.push_back(t.phase);
    return out;
}

class InputTest : public ::testing::Test {
protected:
    World world;  // made current: Input's reads see its input
    // Must stay below world, since members are initialised in the order they are declared.
    Input& input = world.service<Input>();
};

TEST_F(InputTest, TouchBegunAndLiftedInOneFrameIsStillSeenBegun) {
    input.beginFrame();
    input.fingerDown(7, {10, 10});
    input.fingerUp(7, {10, 10});
    EXPECT_EQ(phasesOf(7), std::vector{TouchPhase::Began});
    // The lift was held back while the press was reported; it shows now, and the touch is gone a
    // frame later.
    input.beginFrame();
    EXPECT_EQ(phasesOf(7), std::vector{TouchPhase::Ended});
    input.beginFrame();
    EXPECT_TRUE(Input::touches().empty());
}

TEST_F(InputTest, HeldTouchGoesStationaryThenMovedThenEnded) {
    input.beginFrame();
    input.fingerDown(1, {0, 0});
    input.beginFrame();
    EXPECT_EQ(phasesOf(1), std::vector{TouchPhase::Stationary});
    input.fingerMove(1, {5, 0});
    EXPECT_EQ(phasesOf(1), std::vector{TouchPhase::Moved});
    input.beginFrame();
    // The press was reported in an earlier frame, so this lift shows at once, with the position of
    // the lift.
    input.fingerUp(1, {6, 0});
    EXPECT_EQ(phasesOf(1), std::vector{TouchPhase::Ended});
    EXPECT_EQ(Input::getTouch(0).position, (Vec2{6, 0}));
}

TEST_F(InputTest, MouseIsOneFingerAndInjectedTapsBeginNextFrame) {
    input.beginFrame();
    input.mouseButton(true, {3, 4});
    input.mouseButton(true, {3, 4});  // a repeated press is not a second finger
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    Input::injectTap({50, 60});
    Input::injectTap({70, 80});
    EXPECT_EQ(Input::touchCount(), 1);
    input.beginFrame();
    // The held mouse and the two injected taps, which waited for this frame to begin.
    ASSERT_EQ(Input::touchCount(), 3);
    EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::getTouch(2).position, (Vec2{70, 80}));
    input.beginFrame();
    EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::getTouch(2).phase, TouchPhase::Ended);
}

class PointerTest : public WorldTest {
protected:
    CanvasFit fit = CanvasFit::forWindow(405, 720);
    Probe* target = nullptr;
    void SetUp() override {
        WorldTest::SetUp();
        ObjectBuilder b("test");
        // The panel comes after the button, so it is drawn above it, and its 400 x 400 cover the
        // button's 200 x 100. It starts inactive, so only the shield test meets it.
        b.buildMany(jsonOf(R"([
            {"name":"Btn","rect":{"size":[200,100]},"components":{"Image":{},"Probe":{},
                "Button":{"onClick":[{"target":".","component":"Probe","op":"bump"}]}}},
            {"name":"Panel","active":false,"rect":{"size":[400,400]},"components":{"Image":{}}}])"),
                    nullptr);
        target = world.find("Btn")->getComponent<Probe>();
    }
    // Takes canvas points. Press and lift fall in separate frames with one process call each, so
    // the pointer code sees the touch begin before it sees it end.
    void tapAt(Vec2 press, Vec2 lift) {
        Input& input = Input::main();
        input.beginFrame();
        input.fingerDown(1, fit.canvasToScreen(press));
        PointerEvents::main().process(world, Input::touches(), fit);
        input.beginFrame();
        input.fingerUp(1, fit.canvasToScreen(lift));
        PointerEvents::main().process(world, Input::touches(), fit);
    }
};

TEST_F(PointerTest, PressAndReleaseOnTheButtonClicksOnce) {
    // The lift is 10 units away but still on the button, so it clicks; (300, 300) lies off it, and
    // a click needs both ends on the button.
    tapAt({0, 0}, {10, 10});
    EXPECT_EQ(target->inValue, 1);
    tapAt({0, 0}, {300, 300});  // dragged off before lifting
    EXPECT_EQ(target->inValue, 1);
    tapAt({300, 300}, {0, 0});  // began elsewhere
    EXPECT_EQ(target->inValue, 1);
}

TEST_F(PointerTest, APanelDrawnAboveShieldsTheButton) {
    world.find("Panel", true)->setActive(true);
    tapAt({0, 0}, {0, 0});
    EXPECT_EQ(target->inValue, 0);
    world.find("Panel")->setActive(false);
    tapAt({0, 0}, {0, 0});
    EXPECT_EQ(target->inValue, 1);
}

TEST_F(PointerTest, ButtonWithoutTargetCallsTheStaticInstance) {
    ObjectBuilder b("test");
    b.buildOne(jsonOf(R"({"name":"Other","rect":{"pos":[0,-400]},"components":{"Image":{},
        "Button":{"onClick":[{"component":"Probe","op":"add","args":[1,2]},{"component":"Probe","op":"bump"}]}}})"),
               nullptr);
    // The calls name no target and go to this instance, so it must be set before the tap. The new
    // button sits at y = -400, clear of the first one.
    Probe::mIns = target;
    tapAt({0, -400}, {0, -400});
    EXPECT_EQ(target->inValue, 1);
}
}  // namespace
