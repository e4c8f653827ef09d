/*
 * Checks the geometry from a widget's anchors up to the pixels of the screen. A rectangle is
 * worked out from its parent's rectangle, anchors, pivot, offset, size delta and node scale, and
 * is compared in canvas units. The canvas then maps those units to pixels by a factor taken from
 * the screen size, and the last test follows that mapping in both directions and through real
 * presses.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace {

using engine::Vec2;

// Compares each side with a small tolerance, as the values come out of float arithmetic; the label
// tells which row of a table failed.
void ExpectRect(const engine::Rect& got, const engine::Rect& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

TEST_F(UiTest, AnchorsPivotAndSizeDeltaPlaceTheRectInItsParent) {
    // A 400 x 200 panel in the middle of the 720 x 1280 canvas: (160, 540) to (560, 740).
    auto* panel = world.scene.CreateNode("Panel", canvasNode)->AddComponent<engine::RectTransform>();
    // With default anchors and pivot the panel is centred on (360, 640), so its corner is at 360 -
    // 200 and 640 - 100.
    panel->sizeDelta = {400, 200};
    ExpectRect(panel->CanvasRect(), {160, 540, 400, 200}, "panel");

    // The size is the anchor span times the parent's size plus sizeDelta, so stretched anchors
    // with -20 give 400 - 20 = 380. The pivot lands on the anchor point plus the position: for the
    // top-right corner (560, 740) becomes (550, 735), and a pivot of (1, 1) puts the lower left
    // corner at (500, 705).
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta, scale;
        engine::Rect expected;
    };
    const Case cases[] = {
        {"stretch with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {1, 1},
         {170, 550, 380, 180}},
        {"stretch shifted", {0, 0}, {1, 1}, {0.5f, 0.5f}, {15, -5}, {0, 0}, {1, 1}, {175, 535, 400, 200}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 5}, {50, 30}, {1, 1}, {170, 545, 50, 30}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -5}, {50, 30}, {1, 1}, {500, 705, 50, 30}},
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {1, 1}, {310, 620, 100, 40}},
        {"centre, top-left pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 1},
         {20, -10},
         {100, 40},
         {1, 1},
         {380, 590, 100, 40}},
        {"top edge stretched", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {1, 1}, {160, 710, 400, 30}},
        {"centre at half scale",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 40},
         {0.5f, 0.5f},
         {335, 630, 50, 20}},
    };
    for (const Case& c : cases) {
        engine::Node* n = world.scene.CreateNode(c.name, panel->node());
        auto* r = n->AddComponent<engine::RectTransform>();
        r->anchorMin = c.anchorMin;
        r->anchorMax = c.anchorMax;
        r->pivot = c.pivot;
        r->anchoredPosition = c.position;
        r->sizeDelta = c.sizeDelta;
        // Scale comes from the node, not the rectangle, and acts about the pivot: 100 x 40 at one
        // half becomes 50 x 20 around the same centre.
        n->SetLocalScale({c.scale.x, c.scale.y, 1});
        ExpectRect(r->CanvasRect(), c.expected, c.name);
    }
}

TEST_F(UiTest, ChildrenFollowAScaledParentAboutItsPivot) {
    auto* panel = world.scene.CreateNode("Panel", canvasNode)->AddComponent<engine::RectTransform>();
    panel->sizeDelta = {400, 200};
    panel->node()->SetLocalScale({2, 2, 1});
    // The offset and the size both double with the parent: -40 + 2 * 10 = -20, 440 + 2 * 10 = 460,
    // and 20 becomes 40.
    auto* child = Rect("Child", panel->node(), {10, 10}, {20, 20});
    // The panel doubles about the canvas centre (360, 640): its corner goes to (-40, 440).
    ExpectRect(child->CanvasRect(), {-20, 460, 40, 40}, "child");
    // The way back subtracts the child's corner and divides by the inherited scale: (0 + 20) / 2 =
    // 10 and (500 - 460) / 2 = 20.
    const Vec2 local = child->CanvasToLocal({0, 500});
    EXPECT_NEAR(local.x, 10, 1e-3f);
    EXPECT_NEAR(local.y, 20, 1e-3f);
}

TEST_F(UiTest, TheCanvasScalesByWidthHeightOrTheirBlend) {
    // Match 0 follows the width (1080 / 720 = 1.5) and match 1 the height (1280 / 1280 = 1).
    // Between them the blend is geometric: one half gives the square root of 1.5 * 1, about
    // 1.2247, not the average 1.25.
    struct Case {
        int width, height;
        float match, scale;
    };
    const Case cases[] = {
        {720, 1280, 0.5f, 1},           {1440, 2560, 0.5f, 2}, {1080, 1280, 0, 1.5f}, {1080, 1280, 1, 1},
        {1080, 1280, 0.5f, 1.2247449f}, {1440, 640, 0.5f, 1},  // twice as wide, half as high: they cancel
    };
    for (const Case& c : cases) {
        engine::Screen::Set(c.width, c.height);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f)
            << c.width << "x" << c.height << " match " << c.match;
        // The canvas size in its own units is the screen size divided by the factor, so it changes
        // with the match even on the same screen.
        EXPECT_NEAR(canvas->Size().x, c.width / c.scale, 1e-2f);
    }
}

TEST_F(UiTest, ScreenPointsConvertThroughTheScaledCanvas) {
    engine::Screen::Set(1440, 2560);
    const Vec2 p = canvas->ScreenToCanvasPoint({200, 400});
    EXPECT_NEAR(p.x, 100, 1e-4f);
    EXPECT_NEAR(p.y, 200, 1e-4f);
    const Vec2 back = canvas->CanvasToScreenPoint(p);
    EXPECT_NEAR(back.x, 200, 1e-4f);
    EXPECT_NEAR(back.y, 400, 1e-4f);

    // A button at canvas (100, 100)-(200, 200) covers screen (200, 200)-(400, 400).
    int clicks = 0;
    AddButton("Button", nullptr, {100, 100}, {100, 100}, &clicks);
    // Sends raw screen points, unlike the fixture's Tap, which takes canvas points and would hide
    // the conversion under test.
    const auto tap = [&](Vec2 screen) {
        events->ProcessPointer({engine::PointerEvent::Type::Down, 0, screen});
        events->ProcessPointer({engine::PointerEvent::Type::Up, 0, screen});
    };
    tap({150, 150});  // canvas (75, 75): outside
    EXPECT_EQ(clicks, 0);
    tap({250, 250});  // canvas (125, 125): inside
    EXPECT_EQ(clicks, 1);
}

}  // namespace
