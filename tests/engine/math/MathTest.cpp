/*
 * Checks rotations, angle differences, colours and rectangles against results known from geometry,
 * with angles in degrees. Rotations are compared by the angle between them or by where they carry
 * a vector, because q and -q are the same rotation with different components.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Rect.h"

using namespace engine;

namespace {
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Quat, EulerTurnsAboutTheExpectedAxes) {
    // A yaw of 90 turns forward to the right, seen from above (clockwise).
    ExpectNear(Quat::Euler(0, 90, 0) * Vec3::Forward(), Vec3::Right());
    // A pitch of 90 tips forward down.
    ExpectNear(Quat::Euler(90, 0, 0) * Vec3::Forward(), Vec3::Down());
    ExpectNear(Quat::Euler(0, 0, 90) * Vec3::Right(), Vec3::Up());
}

TEST(Quat, EulerAnglesRoundTrip) {
    const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 270, 0}, {45, 180, 5}, {350, 10, 200}};
    for (Vec3 e : cases) {
        const Quat q = Quat::Euler(e);
        // Goes back through a rotation because different Euler angles can describe the same turn.
        const Quat back = Quat::Euler(q.EulerAngles());
        EXPECT_LT(Quat::Angle(q, back), 0.05f) << e.x << "," << e.y << "," << e.z;
    }
    // Angles come back as positive turns, so -90 reads as 270.
    ExpectNear(Quat::Euler(0, -90, 0).EulerAngles(), {0, 270, 0}, 1e-3f);
}

TEST(Quat, LerpTakesTheShortArcAndStaysNormalised) {
    // 350 and 10 lie 20 degrees apart across 0, so halfway is no turn at all; the long way round
    // would give 180.
    const Quat a = Quat::Euler(0, 350, 0), b = Quat::Euler(0, 10, 0);
    const Quat mid = Quat::Lerp(a, b, 0.5f);
    EXPECT_LT(Quat::Angle(mid, Quat::Identity()), 0.05f);
    EXPECT_NEAR(Quat::Dot(mid, mid), 1.0f, 1e-5f);
    EXPECT_LT(Quat::Angle(Quat::Lerp(a, b, 2.0f), b), 0.05f);  // clamped
}

TEST(Quat, LookRotationFacesTheDirection) {
    const Vec3 dir = Vec3{1, 0, 1}.Normalized();
    ExpectNear(Quat::LookRotation(dir) * Vec3::Forward(), dir);
    ExpectNear(Quat::LookRotation(Vec3::Back()) * Vec3::Forward(), Vec3::Back());
}

TEST(Math, AnglesColoursAndRects) {
    EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20);
    EXPECT_EQ(Color::FromHex("#FF8000")->ToHexRGB(), "FF8000");
    EXPECT_FALSE(Color::FromHex("#GG0000").has_value());
    const Rect r{0, 0, 2, 1};
    EXPECT_TRUE(r.Contains({1, 0.5f}));
    // The right edge is outside the rectangle, so rectangles side by side do not both claim a
    // point on it.
    EXPECT_FALSE(r.Contains({2, 0.5f}));
    EXPECT_TRUE(r.Overlaps({1.5f, 0.5f, 3, 3}));
}
