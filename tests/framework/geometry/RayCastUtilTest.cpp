/*
 * Runs a table of rays against one horizontal plane and compares both the returned flag and the
 * output point.
 */
#include <gtest/gtest.h>

#include "framework/geometry/RayCastUtil.h"

namespace framework {
namespace {

using engine::Plane;
using engine::Ray;
using engine::Vec3;

TEST(RayCastUtil, PlaneRaycastHitsOnlyInFrontOfTheRay) {
    // Normal up with d = -6.5 is the horizontal plane at height 6.5.
    const Plane ground(Vec3::Up(), -6.5f);
    struct Case {
        const char* what;
        Ray ray;
        bool hits;
        Vec3 hit;
    };
    const Case cases[] = {
        {"straight down", Ray({1, 10, 2}, {0, -1, 0}), true, {1, 6.5f, 2}},
        {"slanted", Ray({0, 8.5f, 0}, {1, -1, 0}), true, {2, 6.5f, 0}},
        {"parallel", Ray({0, 8, 0}, {1, 0, 0}), false, {}},
        {"pointing away", Ray({0, 8, 0}, {0, 1, 0}), false, {}},
        {"starting on the plane", Ray({3, 6.5f, 3}, {0, -1, 0}), false, {}},
    };
    for (const Case& c : cases) {
        // Starts from a value that no case expects, so a miss passes only if the call overwrites
        // it with the default vector. The slanted ray drops 2 from height 8.5 to 6.5 and so moves
        // 2 along x.
        Vec3 hit{9, 9, 9};
        EXPECT_EQ(RayCastUtil::PlaneRaycast(c.ray, ground, hit), c.hits) << c.what;
        EXPECT_NEAR(hit.x, c.hit.x, 1e-5f) << c.what;
        EXPECT_NEAR(hit.y, c.hit.y, 1e-5f) << c.what;
        EXPECT_NEAR(hit.z, c.hit.z, 1e-5f) << c.what;
    }
}

}  // namespace
}  // namespace framework
