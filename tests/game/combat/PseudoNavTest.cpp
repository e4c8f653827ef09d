/*
 * Pins down the geometry that moves units about the island: formation slots in a disc, points
 * clamped to a walkable ring or to the plateau inside it, detours along a circle, and the
 * neighbour a nav node hands out. The clamp and detour functions are static but work from the
 * current PseudoNav instance, so moving its node or changing its limits changes their answers. The
 * slot test needs no world, while the other tests run in a fixture that owns a TestWorld. Tables
 * hold inputs next to results worked out by hand, compared to within 1e-4.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Node.h"
#include "game/combat/NavNode.h"
#include "game/combat/PseudoNav.h"
#include "game/combat/UnitFormation.h"
#include "support/TestWorld.h"

using namespace game;
using engine::Vec3;

namespace {

// Compares per component, so a failure shows which axis is off; the label says which case it came
// from.
void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Drops the height first, so a walker at any y is measured on the ground plane alone.
float HorizontalDistance(Vec3 a, Vec3 b) {
    return (a - b).XZ().Length();
}

}  // namespace

TEST(UnitFormationTest, SunflowerSlotsFillTheDisc) {
    struct Case {
        int index, count;
        float radius;
        float distance;
    };
    // The distance is radius * sqrt(index / count), which spreads slots evenly by area. Slot 300
    // of 400 at radius 2 lies at 2 * sqrt(0.75) = 1.73205.
    const Case cases[] = {
        {0, 20, 2, 0},            // slot 0 is the centre
        {20, 20, 2, 2},           // slot count lies on the rim
        {5, 20, 1, 0.5f},         // sqrt(5 / 20)
        {10, 20, 2, 1.41421f},    // half way in area, not in radius
        {255, 255, 1, 1},         // the last slot whose direction is kept
        {300, 400, 2, 1.73205f},  // past the kept directions: worked out on the spot
    };
    for (const Case& c : cases) {
        const Vec3 p = UnitFormation::GetFilledCirclePos(c.index, c.count, c.radius);
        EXPECT_NEAR(p.Length(), c.distance, 1e-4f) << c.index;
        EXPECT_EQ(p.y, 0.0f);
        // At distance 0 the length check has already fixed x and z, and the centre has no
        // direction to compare.
        if (c.distance > 0) {
            const float angle = c.index * UnitFormation::formationRotationPart;
            EXPECT_NEAR(p.x, c.distance * std::cos(angle), 1e-4f) << c.index;
            EXPECT_NEAR(p.z, c.distance * std::sin(angle), 1e-4f) << c.index;
        }
    }
    // Neighbouring slots are spread round the disc, not stacked in a line.
    EXPECT_GT(
        (UnitFormation::GetFilledCirclePos(1, 20, 2) - UnitFormation::GetFilledCirclePos(2, 20, 2)).Length(),
        0.5f);
}

class PseudoNavTest : public ::testing::Test {
protected:
    TestWorld world;
};

TEST_F(PseudoNavTest, ClampKeepsPointsInTheWalkableRing) {
    struct Case {
        const char* what;
        Vec3 in, out;
    };
    // The default ring runs from 4.5 to 6.5 round the origin, measured horizontally, and y passes
    // through unchanged. The diagonal (0.6, 0.8) has length 1, so it scales by 4.5 to (2.7, 3.6).
    // The exact centre has no direction to be pushed along, so it comes back as it went in
    // although it lies inside the inner edge.
    const Case cases[] = {
        {"3 from the centre goes out to 4.5", {3, 3.22f, 0}, {4.5f, 3.22f, 0}},
        {"8 away comes in to 6.5", {0, 1, -8}, {0, 1, -6.5f}},
        {"inside the ring stays", {3, 2, 4}, {3, 2, 4}},
        {"on the inner edge stays", {0, 0, 4.5f}, {0, 0, 4.5f}},
        {"the centre stays", {0, 7, 0}, {0, 7, 0}},
        {"diagonal keeps its direction", {0.6f, 0, 0.8f}, {2.7f, 0, 3.6f}},
    };
    for (const Case& c : cases) ExpectNear(PseudoNav::Clamp(c.in), c.out, c.what);
}

TEST_F(PseudoNavTest, ClampInnerCapsAtThePlateauEdge) {
    struct Case {
        const char* what;
        Vec3 in, out;
    };
    // There is an upper limit here but no lower one, so near points are left alone. (3, 4) has
    // length 5 and scales by 3.5 / 5 = 0.7 to (2.1, 2.8).
    const Case cases[] = {
        {"near points stay", {2, 1, 0}, {2, 1, 0}},
        {"far points come in to 3.5", {6, 3.22f, 0}, {3.5f, 3.22f, 0}},
        {"direction kept", {3, 0, 4}, {2.1f, 0, 2.8f}},
        {"the centre stays", {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) ExpectNear(PseudoNav::ClampInner(c.in), c.out, c.what);
}

TEST_F(PseudoNavTest, ClampWorksAroundTheIslandCentre) {
    PseudoNav* nav = PseudoNav::Instance();
    ASSERT_NE(nav, nullptr);
    nav->node()->SetPosition({10, 0, -2});
    // With the centre at (10, -2) and a ring from 2 to 3, x = 11 is 1 away and goes out to 12,
    // while z = 8 is 10 away and comes in to 1. The inner limit becomes 2 - 1 = 1, which brings x
    // = 14 to 11.
    nav->clamp = {2, 3};
    ExpectNear(PseudoNav::Clamp({11, 5, -2}), {12, 5, -2}, "pushed out from the moved centre");
    ExpectNear(PseudoNav::Clamp({10, 0, 8}), {10, 0, 1}, "pulled in");
    ExpectNear(PseudoNav::ClampInner({14, 0, -2}), {11, 0, -2}, "inner limit is clamp.x - 1");
}

TEST_F(PseudoNavTest, DetourTurnsAtMostEighteenDegreesAlongTheWalkingCircle) {
    const float mag = PseudoNav::Instance()->mag;
    const Vec3 target{0, 3.22f, 10};
    Vec3 pos{mag, 3.22f, 0};
    const float step = PseudoNav::kMaxDetourTurn;
    // A quarter turn to the goal takes five evaluations of 18 degrees each.
    for (int i = 1; i <= 5; ++i) {
        // Feeding the result back in makes the turns add up: after i rounds the walker stands at i
        // * 18 degrees, and the fifth lands exactly on the goal at 90.
        pos = PseudoNav::GetCirclePosToTarget(pos, target, {});
        ExpectNear(pos, {mag * std::cos(i * step), 3.22f, mag * std::sin(i * step)}, "on the arc");
    }
    ExpectNear(PseudoNav::GetCirclePosToTarget(pos, target, {}), {0, 3.22f, mag}, "at the goal it stays");
}

TEST_F(PseudoNavTest, DetourGoalIncludesTheFormationSlotAndKeepsTheHeight) {
    const float mag = PseudoNav::Instance()->mag;
    const Vec3 slot{1, 0, 0};
    // Already facing the goal: the result is the goal itself, at the walker's height.
    const Vec3 goal{1, 0, mag};
    // The start has the goal's bearing but lies 2 from the centre at height 9. No turn is left to
    // make, so the result takes its radius from the goal and its height from the walker.
    const Vec3 from = goal.Normalized() * 2.0f + Vec3{0, 9, 0};
    const Vec3 next = PseudoNav::GetCirclePosToTarget(from, {0, 0, 20}, slot);
    ExpectNear(next, {goal.x, 9, goal.z}, "goal of slot plus mag towards the target");
    // From the far side the walker does not cut across the plateau: it stays on the circle.
    const Vec3 behind = PseudoNav::GetCirclePosToTarget({0, 0, -5}, {0, 0, 20}, slot);
    EXPECT_NEAR(HorizontalDistance(behind, {}), goal.Length(), 1e-4f);
}

TEST_F(PseudoNavTest, NavNodePicksTheNeighbourTowardsTheTargetQuadrant) {
    engine::Node* ring = world.scene.CreateNode("Ring");
    auto makeNode = [&](const char* name, Vec3 pos, int quadrant) {
        engine::Node* n = world.scene.CreateNode(name, ring);
        n->SetLocalPosition(pos);
        auto* nav = n->AddComponent<NavNode>();
        nav->quadrant = quadrant;
        return nav;
    };
    // The neighbours mirror each other across the x = z line, which is why a target at (3, 0, 3)
    // is equally far from both.
    NavNode* node = makeNode("Node", {4, 0, 4}, 1);
    NavNode* clockwise = makeNode("Clockwise", {6, 0, 0}, 2);
    NavNode* counter = makeNode("Counter", {0, 0, 6}, 3);
    node->clockwiseNeighbour = clockwise;
    node->counterClockwiseNeighbour = counter;

    struct Case {
        int nodeQuadrant;
        Vec3 target;
        NavNode* expected;
    };
    // By the signs of x and z, quadrant 1 is (+, +), 2 is (+, -), 3 is (-, +) and 4 is (-, -).
    const Case cases[] = {
        {1, {5, 0, 1}, clockwise},                               // same quadrant: the nearer neighbour
        {1, {1, 0, 5}, counter},     {1, {3, 0, 3}, counter},    // equally near: counter-clockwise
        {1, {5, 0, -5}, clockwise},                              // 1 -> 2 clockwise
        {1, {-5, 0, 5}, counter},                                // 1 -> 3 counter-clockwise
        {1, {-5, 0, -5}, counter},   {2, {5, 0, 5}, counter},    // 2 -> 1 counter-clockwise
        {2, {-5, 0, -5}, clockwise}, {3, {5, 0, 5}, clockwise},  // 3 -> 1 clockwise
        {3, {-5, 0, -5}, counter},   {4, {5, 0, -5}, counter},   // 4 -> 2 counter-clockwise
        {4, {-5, 0, 5}, clockwise},  {7, {5, 0, 5}, clockwise},  // an unknown quadrant goes clockwise
    };
    for (const Case& c : cases) {
        // The quadrant is a plain field that does not follow from the node's position, so one node
        // can stand in for all the rows.
        node->quadrant = c.nodeQuadrant;
        EXPECT_EQ(node->GetNavNodeDirection(c.target), c.expected)
            << "quadrant " << c.nodeQuadrant << " target " << c.target.x << "," << c.target.z;
    }
    // Quadrants are those of the parent's frame.
    ring->SetPosition({100, 0, 100});
    // Less the ring's offset of 100, the target is at (5, 0, -5), which is quadrant 2, so the step
    // from 1 goes clockwise.
    node->quadrant = 1;
    EXPECT_EQ(node->GetNavNodeDirection({105, 0, 95}), clockwise);
}
