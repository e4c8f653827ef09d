/*
 * Checks the small geometry and list helpers against hand-worked values: growing a rectangle to
 * hold a point, moving vectors between the ground plane and space, and shuffling. The shuffle test
 * reseeds the shared random generator before each use, so its results do not depend on which tests
 * ran earlier.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "engine/core/Random.h"
#include "framework/geometry/ListExtensions.h"
#include "framework/geometry/RectExtensions.h"
#include "framework/geometry/Vector3Extensions.h"

namespace framework {
namespace {

using engine::Rect;
using engine::Vec2;
using engine::Vec3;

TEST(RectExtensions, EncompassGrowsJustEnoughToHoldThePoint) {
    struct Case {
        Rect rect;
        Vec2 point;
        Rect expected;
    };
    // Rects are x, y, width, height. In the first case x must span -1 to 1 and y 0 to 2, which
    // gives {-1, 0, 2, 2}. The empty rect holding its own corner stays empty.
    const Case cases[] = {
        {{0, 0, 1, 1}, {-1, 2}, {-1, 0, 2, 2}},
        {{0, 0, 1, 1}, {0.5f, 0.5f}, {0, 0, 1, 1}},  // inside: unchanged
        {{0, 0, 1, 1}, {3, -2}, {0, -2, 3, 3}},
        {{2, 2, 0, 0}, {2, 2}, {2, 2, 0, 0}},
        {{-1, -1, 2, 2}, {-4, 5}, {-4, -1, 5, 6}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RectExtensions::Encompass(c.rect, c.point), c.expected) << c.point.x << "," << c.point.y;
    }
}

TEST(Vector3Extensions, ConvertBetweenGroundPlaneAndSpace) {
    EXPECT_EQ(Vector3Extensions::ToX_Y({2, 3}), Vec3(2, 0, 3));
    EXPECT_EQ(Vector3Extensions::ToX_Z({2, 5, 3}), Vec3(2, 0, 3));
    EXPECT_EQ(Vector3Extensions::ToXZ({2, 5, 3}), Vec2(2, 3));
    EXPECT_EQ(Vector3Extensions::FlipX({2, 5, 3}), Vec3(-2, 5, 3));
    EXPECT_EQ(Vector3Extensions::FlipY({2, 5, 3}), Vec3(2, -5, 3));
    // A quarter turn counter-clockwise takes +x to +y.
    const Vec2 r = Vector3Extensions::Rotate({1, 0}, std::numbers::pi_v<float> / 2);
    // The cosine of a float pi/2 is not exactly zero, hence the tolerance.
    EXPECT_NEAR(r.x, 0, 1e-6f);
    EXPECT_NEAR(r.y, 1, 1e-6f);
}

TEST(ListExtensions, ShuffleKeepsTheItemsAndSmallListsDrawNothing) {
    for (int size : {0, 1}) {
        std::vector<int> list(size, 7);
        engine::Random::Seed(5);
        ListExtensions::Shuffle(list);
        EXPECT_EQ(list, std::vector<int>(size, 7));
        // Nothing was drawn: the generator is where the seed left it.
        const uint64_t next = engine::Random::NextBits();
        engine::Random::Seed(5);
        EXPECT_EQ(engine::Random::NextBits(), next);
    }

    engine::Random::Seed(11);
    std::vector<int> list{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    ListExtensions::Shuffle(list);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // The fixed seed makes this repeatable; an arbitrary seed could, very rarely, leave the list
    // in order.
    EXPECT_NE(list, sorted);
    // The same seed replays the same order.
    engine::Random::Seed(11);
    std::vector<int> again{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    ListExtensions::Shuffle(again);
    EXPECT_EQ(again, list);
}

}  // namespace
}  // namespace framework
