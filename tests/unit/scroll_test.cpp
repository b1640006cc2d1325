/*
 * Checks how a ScrollView shares input with a button inside it and a dialog over it, and how it
 * limits its travel. SetUp builds the scene from JSON. Each test then feeds finger or wheel input
 * and calls step() to have it processed, reading the result from the content's anchored y and from
 * the probe the button bumps. Finger distances are in screen pixels and are divided by fit.scale
 * to compare with canvas units.
 */
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/object/rect_transform.h"
#include "platform/scene/object_builder.h"
#include "platform/ui/camera.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/scroll_view.h"
#include "probe.h"

namespace {
// A scrolling view over a content column holding one button; input is fed
// by hand, one step at a time, in the engine's order (touches, pointer events, updates).
class ScrollTest : public WorldTest {
protected:
    Probe* target = nullptr;
    RectTransform* content = nullptr;
    const CanvasFit& fit = Camera::main().fit();
    void SetUp() override {
        WorldTest::SetUp();
        ObjectBuilder b("test");
        // The content starts at y -320, which is also minY, so a test can only scroll it towards
        // 800 at first.
        b.buildOne(jsonOf(R"({"name":"View","rect":{"stretch":true},"components":{"ScrollView":{"content":"Content",
            "minY":-320,"maxY":800}},"children":[{"name":"Content","rect":{"pos":[0,-320],"size":[600,2000]},
            "children":[{"name":"Btn","rect":{"size":[200,200]},"components":{"Image":{},"Probe":{},
              "Button":{"onClick":[{"target":".","component":"Probe","op":"bump"}]}}}]}]})"),
                   nullptr);
        target = world.find("Btn")->getComponent<Probe>();
        content = &world.find("Content")->rect();
        // One frame without input runs the starts, so the tests begin with a started view.
        step();
    }
    // Input fed before a call is seen by that call: touches are routed before the updates run, and
    // beginFrame() comes last so that it does not age a touch before it was processed.
    void step() {
        Input& input = Input::main();
        PointerEvents::main().process(world, Input::touches(), fit);
        world.runStarts();
        world.runUpdates();
        input.beginFrame();
    }
    Vec2 buttonPixel() { return fit.canvasToScreen(world.find("Btn")->rect().canvasPosition()); }
};

TEST_F(ScrollTest, ShortPressClicksAndADragScrollsWithoutClicking) {
    Input& input = Input::main();
    Vec2 at = buttonPixel();
    input.fingerDown(1, at);
    step();
    input.fingerMove(1, at + Vec2{0, 4});  // within the slop: still a tap
    step();
    input.fingerUp(1, at + Vec2{0, 4});
    step();
    step();
    EXPECT_EQ(target->inValue, 1);
    EXPECT_EQ(content->anchoredPosition.y, -320);

    // The position is worked out afresh because the button moves with the content.
    at = buttonPixel();
    input.fingerDown(2, at);
    step();
    input.fingerMove(2, at - Vec2{0, 60});  // up by 60 pixels: the content follows as far
    step();
    EXPECT_NEAR(content->anchoredPosition.y, -320 + 60 / fit.scale, 0.01);
    // Finger positions are absolute: this is 100 pixels from the press, not 100 more, so the
    // content ends 100 / fit.scale from its start rather than 160 / fit.scale.
    input.fingerMove(2, at - Vec2{0, 100});
    step();
    input.fingerUp(2, at - Vec2{0, 100});
    step();
    step();
    EXPECT_EQ(target->inValue, 1);  // the drag pressed nothing
    EXPECT_NEAR(content->anchoredPosition.y, -320 + 100 / fit.scale, 0.01);
}

TEST_F(ScrollTest, ADragOrWheelOverADialogAboveTheViewScrollsNothing) {
    ObjectBuilder("test").buildOne(
        jsonOf(R"({"name":"Dialog","rect":{"size":[800,800]},"components":{"Image":{}}})"), nullptr);
    Input& input = Input::main();
    // Presses on the button's current place and moves 100 pixels up, the distance that scrolls the
    // view when nothing covers it.
    auto drag = [&](int finger) {
        const Vec2 at = buttonPixel();
        input.fingerDown(finger, at);
        step();
        input.fingerMove(finger, at - Vec2{0, 100});
        step();
        input.fingerUp(finger, at - Vec2{0, 100});
        step();
    };
    drag(1);
    EXPECT_EQ(content->anchoredPosition.y, -320);
    EXPECT_EQ(target->inValue, 0);
    input.mouseMove(buttonPixel());  // the wheel under the mouse is the dialog's too
    input.wheel(-3);
    input.latchPolled();
    step();
    input.latchPolled();  // the next frames have no notches
    EXPECT_EQ(content->anchoredPosition.y, -320);

    world.find("Dialog")->setActive(false);  // closed: the view scrolls again
    drag(2);
    EXPECT_NEAR(content->anchoredPosition.y, -320 + 100 / fit.scale, 0.01);
}

TEST_F(ScrollTest, WheelStepsAreKeptInRange) {
    Input& input = Input::main();
    // Three notches move the content 480 canvas units, 160 each, whatever the screen scale. A
    // hundred would move it 16000, so the next two turns stop at maxY 800 and minY -320.
    input.wheel(-3);
    input.latchPolled();
    step();
    EXPECT_EQ(content->anchoredPosition.y, -320 + 480);
    input.wheel(-100);
    input.latchPolled();
    step();
    EXPECT_EQ(content->anchoredPosition.y, 800);
    input.wheel(100);
    input.latchPolled();
    step();
    EXPECT_EQ(content->anchoredPosition.y, -320);
}
}  // namespace
