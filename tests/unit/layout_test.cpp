/*
 * Checks the geometry of the UI: the conversion between window pixels and world units, the placing
 * of nested rectangles, and the arrangement of a row or column. The canvas is 810 by 1440 units
 * with its origin in the centre, and 100 canvas units make one world unit. Camera cases need no
 * world; the others build small parent and child trees in the fixture's world and read the
 * computed positions back. Expected values are worked out by hand, so a change to the canvas size
 * or the unit scale changes them all.
 */
#include <gtest/gtest.h>

#include "platform/ui/camera.h"
#include "platform/ui/layout_group.h"
#include "platform/object/rect_transform.h"
#include "probe.h"

namespace {
TEST(Camera, ScreenToWorldFollowsTheLetterboxedCanvas) {
    Camera cam;
    // A 405x720 window shows the canvas at half size, so its left edge lies at -405 / 100 = -4.05.
    // At 1000x720 the canvas is still 405 pixels wide and each side bar takes (1000 - 405) / 2 =
    // 297.5; at 405x1000 the bars take (1000 - 720) / 2 = 140. Screen y grows downwards and world
    // y upwards.
    struct Case {
        int w, h;
        Vec2 screen;
        Vec2 world;
    } cases[] = {
        {405, 720, {202.5f, 360}, {0, 0}},           // exact fit, centre
        {405, 720, {0, 0}, {-4.05f, 7.2f}},          // top-left corner of the canvas
        {810, 1440, {810, 1440}, {4.05f, -7.2f}},    // bottom-right
        {1000, 720, {500, 360}, {0, 0}},             // bars left and right
        {1000, 720, {297.5f, 0}, {-4.05f, 7.2f}},    // canvas starts after the left bar
        {405, 1000, {202.5f, 140}, {0, 7.2f}},       // bars above and below
    };
    for (const Case& c : cases) {
        cam.setWindowSize(c.w, c.h);
        const Vec3 w = cam.screenToWorldPoint({c.screen.x, c.screen.y, 0});
        EXPECT_NEAR(w.x, c.world.x, 1e-4) << c.w << "x" << c.h;
        EXPECT_NEAR(w.y, c.world.y, 1e-4) << c.w << "x" << c.h;
        EXPECT_EQ(w.z, 0);
        // Converting back must return the same pixel, bars included, so the two directions cannot
        // drift apart.
        const Vec3 back = cam.worldToScreenPoint(w);
        EXPECT_NEAR(back.x, c.screen.x, 1e-3);
        EXPECT_NEAR(back.y, c.screen.y, 1e-3);
    }
}

class LayoutTest : public WorldTest {};

TEST_F(LayoutTest, WorldPositionComposesAnchorsPivotScaleAndRotation) {
    GameObject* parent = world.createObject("parent");
    RectTransform& pr = parent->rect();
    pr.anchoredPosition = {100, 0};
    pr.localScale = {2, 2, 1};
    pr.sizeDelta = {200, 100};
    GameObject* child = world.createObject("child", parent);
    RectTransform& cr = child->rect();
    cr.anchoredPosition = {10, 0};
    EXPECT_NEAR(cr.worldPosition().x, 1.2f, 1e-5);  // (100 + 2 * 10) / 100
    // The corner of the 200x100 parent lies (100, 50) from its centre. The child's offset and the
    // corner are both doubled by the parent's scale, giving x = (100 + 220) / 100 = 3.2 and y = 1.
    cr.anchorMin = cr.anchorMax = {1, 1};           // parent's top-right corner
    EXPECT_NEAR(cr.worldPosition().x, (100 + 2 * (100 + 10)) / 100.0f, 1e-5);
    EXPECT_NEAR(cr.worldPosition().y, 2 * 50 / 100.0f, 1e-5);
    // The child's offset of 10 is scaled to 20 and then turned from x to y, so it ends 0.2 above
    // the parent.
    pr.localEulerAngles = {0, 0, 90};
    cr.anchorMin = cr.anchorMax = {0.5f, 0.5f};
    EXPECT_NEAR(cr.worldPosition().x, 1.0f, 1e-5);  // turned up: x stays at the parent
    EXPECT_NEAR(cr.worldPosition().y, 0.2f, 1e-5);
}

TEST_F(LayoutTest, SetWorldPositionInvertsTheParentChain) {
    GameObject* parent = world.createObject("parent");
    parent->rect().anchoredPosition = {-50, 30};
    parent->rect().localScale = {0.5f, 0.5f, 1};
    parent->rect().localEulerAngles = {0, 0, 30};
    GameObject* child = world.createObject("child", parent);
    // Anchors spread along the parent's bottom edge make the inverse deal with an anchor offset as
    // well as with scale and rotation.
    child->rect().anchorMin = {0, 0};
    child->rect().anchorMax = {1, 0};
    child->rect().setWorldPosition({1.5f, -2.0f, 0});
    const Vec3 w = child->rect().worldPosition();
    EXPECT_NEAR(w.x, 1.5f, 1e-4);
    EXPECT_NEAR(w.y, -2.0f, 1e-4);
}

TEST_F(LayoutTest, StretchedRectFollowsItsParentSize) {
    GameObject* parent = world.createObject("parent");
    parent->rect().sizeDelta = {400, 300};
    GameObject* child = world.createObject("child", parent);
    child->rect().anchorMin = {0, 0};
    child->rect().anchorMax = {1, 1};
    // With spread anchors sizeDelta is added to the anchored span instead of being the size: 400 -
    // 20 = 380 and 300 - 10 = 290.
    child->rect().sizeDelta = {-20, -10};
    EXPECT_EQ(child->rect().size(), (Vec2{380, 290}));
    // An object without a parent measures itself against the whole canvas.
    EXPECT_EQ(world.createObject("root")->rect().parentSize(), (Vec2{810, 1440}));
}
TEST_F(LayoutTest, LayoutGroupCentresActiveChildrenWithSpacing) {
    GameObject* row = world.createObject("row");
    auto* layout = row->addComponent<LayoutGroup>();
    layout->spacing = 10;
    for (float w : {100.0f, 50.0f, 30.0f}) world.createObject("item", row)->rect().sizeDelta = {w, 40};
    row->child(2)->setActive(false);  // left out
    layout->arrange();
    // The two active items take 100 + 10 + 50 = 160. The first spans -80 to 20 with its centre at
    // -30, the second 30 to 80 with its centre at 55.
    EXPECT_EQ(row->child(0)->rect().anchoredPosition.x, -30.0f);  // 160 wide: -80 .. 80
    EXPECT_EQ(row->child(1)->rect().anchoredPosition.x, 55.0f);
    layout->horizontal = false;
    layout->arrange();
    // Two heights of 40 and the gap make 90, so the first centre is 45 - 20 = 25.
    EXPECT_EQ(row->child(0)->rect().anchoredPosition.y, 25.0f);  // 90 tall, top first
    EXPECT_EQ(row->child(1)->rect().anchoredPosition.y, -25.0f);
}
}  // namespace
