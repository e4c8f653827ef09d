/*
 * Checks the geometry and batching that a canvas draw list produces, without drawing anything.
 * Images and rectangles are added to a list, then its vertices, indices and commands are read
 * back. Fills are judged by covered area and by their edges, batching by the number of commands
 * and the clip they carry.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/CanvasDrawList.h"

namespace {

using engine::CanvasDrawList;
using engine::ImageFill;
using engine::Rect;

// Area covered by the list's triangles.
float Area(const CanvasDrawList& c) {
    // Sums half the cross product of two edges of each triangle, so (0,0), (10,0), (0,10) gives
    // 50. The absolute value makes winding irrelevant, and overlapping triangles count twice, so a
    // fill that overlaps itself shows up as too large.
    float area = 0;
    const auto& v = c.Vertices();
    const auto& idx = c.Indices();
    // Adding 2 to i, rather than subtracting from the unsigned size, keeps an empty list from
    // wrapping round.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const auto& a = v[idx[i]];
        const auto& b = v[idx[i + 1]];
        const auto& d = v[idx[i + 2]];
        area += std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

TEST(CanvasDrawList, ImageFillCoversItsShareOfTheRectangle) {
    struct Case {
        ImageFill::Method method;
        float amount;
        bool fromStart;
    };
    const Case cases[] = {
        {ImageFill::Method::Horizontal, 0.3f, true},   {ImageFill::Method::Horizontal, 0.3f, false},
        {ImageFill::Method::Vertical, 0.75f, true},    {ImageFill::Method::Radial360, 0.25f, true},
        {ImageFill::Method::Radial360, 0.625f, false}, {ImageFill::Method::Radial360, 1.0f, true},
        {ImageFill::Method::Horizontal, 1.7f, true},  // clamped to the whole image
    };
    // A square, so that eighths of a turn are eighths of the area for the radial fill too.
    for (const Case& c : cases) {
        // A fresh list per case, since the area is summed over everything a list holds.
        CanvasDrawList list;
        list.DrawImage({10, 20, 100, 100}, {}, engine::Color::White(), {c.method, c.amount, c.fromStart});
        // An amount of 0.3 must cover 3000 of the 10000 square units, and 1.7 is held to 10000.
        EXPECT_NEAR(Area(list), 100 * 100 * std::fmin(c.amount, 1.0f), 1.0f)
            << static_cast<int>(c.method) << " " << c.amount;
    }
}

TEST(CanvasDrawList, HorizontalFillFromTheRightKeepsTheRightEdge) {
    CanvasDrawList list;
    list.DrawImage({0, 0, 100, 10}, {}, engine::Color::White(),
                   {ImageFill::Method::Horizontal, 0.25f, false});
    // The bounds start far outside the image, so the first vertex replaces both.
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& v : list.Vertices()) minX = std::fmin(minX, v.x), maxX = std::fmax(maxX, v.x);
    // A quarter of the 100 wide image is 25, and filling from the right leaves 75 to 100.
    EXPECT_FLOAT_EQ(minX, 75);
    EXPECT_FLOAT_EQ(maxX, 100);
}

TEST(CanvasDrawList, CommandsSplitOnlyWhenTextureOrClipChanges) {
    CanvasDrawList list;
    engine::Sprite icon;
    icon.texture = std::make_shared<engine::Texture>(4, 4);
    list.FillRect({0, 0, 10, 10}, engine::Color::Red());
    list.FillRect({20, 0, 10, 10}, engine::Color::Blue());
    list.DrawImage({0, 0, 10, 10}, icon);
    list.PushClip({0, 0, 50, 50});
    list.DrawImage({0, 0, 10, 10}, icon);
    list.PushClip({25, 25, 100, 100});
    list.FillRect({0, 0, 10, 10}, engine::Color::Red());
    list.PopClip();
    list.PopClip();
    list.FillRect({0, 0, 0, 10}, engine::Color::Red());  // empty: nothing
    // The two plain fills share one command, the icon starts a second, the clip a third, and the
    // untextured fill under the nested clip a fourth. The empty rectangle comes after both pops,
    // so it would have opened a fifth had it drawn anything.
    ASSERT_EQ(list.Commands().size(), 4u);
    // Two rectangles of two triangles each: 2 x 6 indices.
    EXPECT_EQ(list.Commands()[0].indexCount, 12u);
    // Nested clips intersect.
    ASSERT_TRUE(list.Commands()[3].clip.has_value());
    // 0 to 50 meets 25 to 125 in 25 to 50 on both axes, so the rectangle is 25 wide and 25 high.
    EXPECT_EQ(*list.Commands()[3].clip, Rect(25, 25, 25, 25));
}

}  // namespace
