/*
 * Checks how widgets are arranged and what they submit for drawing. Rows of children are laid out
 * by the canvas and read back as canvas rectangles, labels are measured directly, and a small tree
 * is drawn into a list whose vertices are inspected. Coordinates grow upwards from the bottom
 * left, while the layout expectations are given from the top of the row and have to be converted.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/CanvasDrawList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Label.h"

namespace {

using Alignment = engine::HorizontalLayoutGroup::Alignment;

TEST_F(UiTest, HorizontalLayoutLinesChildrenUpWithSpacingPaddingAndAlignment) {
    struct Case {
        Alignment alignment;
        float firstX;   // left edge of the first child, from the row's left
        float tops[3];  // each child's top, down from the row's top
    };
    // Row 400 x 100, padding left 10 and top 5, spacing 20; children 50x40, 80x20, 30x60 make a
    // 200 wide line inside 390 x 95.
    const Case cases[] = {
        {Alignment::UpperLeft, 10, {5, 5, 5}},
        {Alignment::MiddleCenter, 105, {32.5f, 42.5f, 22.5f}},
        {Alignment::LowerRight, 200, {60, 80, 40}},
    };
    // For MiddleCenter the line starts at 10 + (390 - 200) / 2 = 105, and the 40 high child at 5 +
    // (95 - 40) / 2 = 32.5. Each child is aligned vertically by its own height, so the tops differ
    // within a row. LowerRight puts the line at 10 + 190 = 200 and the same child at 100 - 40 =
    // 60.
    for (const Case& c : cases) {
        auto* row = Rect("Row", nullptr, {100, 100}, {400, 100});
        auto* layout = row->node()->AddComponent<engine::HorizontalLayoutGroup>();
        layout->spacing = 20;
        layout->padding.left = 10;
        layout->padding.top = 5;
        layout->childAlignment = c.alignment;
        const engine::Vec2 sizes[] = {{50, 40}, {80, 20}, {30, 60}};
        engine::RectTransform* kids[3];
        for (int i = 0; i < 3; ++i) kids[i] = Rect("Child", row->node(), {0, 0}, sizes[i]);
        kids[1]->pivot = {0.5f, 0.5f};  // the pivot does not move a laid-out child
        // An inactive child takes no room: its 500 units would otherwise push the line far out of
        // place.
        Rect("Hidden", row->node(), {0, 0}, {500, 10})->node()->SetActive(false);
        // The rectangles are read without stepping a frame, so the layout has to be run by hand
        // after the last change.
        canvas->UpdateLayout();

        // The second child starts after 50 + 20 and the third after a further 80 + 20, whatever
        // the alignment.
        const float lefts[] = {c.firstX, c.firstX + 70, c.firstX + 170};
        for (int i = 0; i < 3; ++i) {
            const engine::Rect r = kids[i]->CanvasRect();
            EXPECT_NEAR(r.x - 100, lefts[i], 1e-3f) << static_cast<int>(c.alignment) << " child " << i;
            // The row reaches from y 100 to 200, so the distance from its top is 200 minus the
            // child's upper edge.
            EXPECT_NEAR(200 - (r.y + r.height), c.tops[i], 1e-3f)
                << static_cast<int>(c.alignment) << " child " << i;
            EXPECT_NEAR(r.width, sizes[i].x, 1e-3f);
        }
        // Left padding 10, children 50 + 80 + 30 and two gaps of 20 make 210; the row's own width
        // of 400 plays no part.
        EXPECT_NEAR(layout->PreferredWidth(), 210, 1e-3f);
        world.scene.DestroyNow(row->node());
    }
}

TEST_F(UiTest, ALabelsPreferredWidthGrowsWithItsTextAndIgnoresTags) {
    auto* label = world.scene.CreateNode("Label", canvasNode)->AddComponent<engine::Label>();
    label->fontSize = 32;
    label->text = "Play";
    const float play = label->PreferredWidth();
    label->text = "Play again";
    const float longer = label->PreferredWidth();
    label->text = "<color=#FFCC00>Play</color> again";
    const float tagged = label->PreferredWidth();
    EXPECT_GT(play, 32);  // real glyph advances, four of them
    EXPECT_GT(longer, play + 32);
    EXPECT_FLOAT_EQ(tagged, longer);
    label->fontSize = 64;
    // Twice the font size gives twice the width, with 2 percent of tolerance.
    EXPECT_NEAR(label->PreferredWidth(), 2 * tagged, 2 * tagged * 0.02f);
    EXPECT_NEAR(label->PreferredHeight(), 64, 16);  // one line
}

TEST_F(UiTest, DrawingSubmitsVisibleWidgetsInTreeOrderWithGroupAlpha) {
    auto* outer = Panel("Outer", nullptr, {0, 0}, {100, 100});
    outer->color = engine::Color::Red();
    outer->node()->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    auto* inner = Panel("Inner", outer->node(), {10, 10}, {20, 20});
    inner->color = engine::Color::Blue();
    inner->node()->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    auto* hidden = Panel("Hidden", nullptr, {0, 0}, {100, 100});
    hidden->node()->SetActive(false);
    auto* bar = Panel("Bar", nullptr, {0, 0}, {100, 10});
    bar->filled = true;
    bar->fillAmount = 0;  // an empty fill draws nothing

    // Twice the reference size in both directions, so canvas units become two pixels each in the
    // vertices.
    engine::Screen::Set(1440, 2560);  // canvas scale 2
    engine::CanvasDrawList list;
    canvas->Draw(list);
    const auto& v = list.Vertices();
    // Only Outer and Inner draw, with four vertices each: the inactive panel and the empty bar add
    // none. Outer comes first, so its vertices are 0 to 3 and Inner's are 4 to 7.
    ASSERT_EQ(v.size(), 8u);  // two quads
    EXPECT_EQ(v[0].color.r, 255);
    EXPECT_EQ(v[0].color.a, 128);
    EXPECT_EQ(v[4].color.b, 255);
    // Nested groups multiply: 0.5 * 0.5 * 255 is 63.75, rounded to 64, while Outer alone has
    // 127.5, rounded to 128.
    EXPECT_EQ(v[4].color.a, 64);
    float maxX = 0;
    for (size_t i = 4; i < 8; ++i) maxX = std::max(maxX, v[i].x);
    EXPECT_NEAR(maxX, 60, 1e-3f);  // inner right edge at canvas 30, screen 60
}

}  // namespace
