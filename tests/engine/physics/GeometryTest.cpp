/*
 * Checks the physics geometry: rays against planes, prisms and spheres, hulls built from points,
 * overlaps between posed volumes, and the layer masks and matrix. Shapes are described in local
 * space, and Update places them in the world as volumes, which the overlap and ray tests take.
 * Shapes that only touch are expected not to overlap. Prism pairs are asked both ways round, since
 * the answer must not depend on the order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/core/Log.h"
#include "engine/physics/Intersection.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Plane.h"

using namespace engine;

namespace {
PrismVolume Posed(const PrismShape& shape, Vec3 position, float yawDeg = 0, Vec3 scale = Vec3::One()) {
    PrismVolume v;
    v.Update(shape, {position, Quat::Euler(0, yawDeg, 0)}, scale);
    return v;
}
SphereVolume Ball(Vec3 center, float radius) {
    SphereVolume s;
    s.Update(Vec3::Zero(), radius, {center, Quat::Identity()}, Vec3::One());
    return s;
}
// Four points are enough, because the outline comes from x and z and the height from the lowest
// and highest y. The box reaches from -1 to 1 in x and z and from 0 to 2 in y, so its origin is
// the centre of its base.
PrismShape UnitBox() {
    return PrismShape::FromPoints({{-1, 0, -1}, {1, 0, -1}, {1, 2, 1}, {-1, 2, 1}});
}

// The sight-cone wedge: 2w wide at the apex, opening by `angle` on each side out to `length`.
std::vector<Vec3> WedgeMesh(float angleDeg, float w, float h, float length) {
    // The length is measured along the slanted side, not along z. With 30 degrees, w = 0.5 and
    // length 10, the far corners lie at x = ±5.5 and z = 8.66.
    const float s = std::sin(angleDeg * kDeg2Rad), c = std::cos(angleDeg * kDeg2Rad);
    return {{w, 0, 0},  {w, h, 0},  {s * length + w, 0, c * length},  {s * length + w, h, c * length},
            {-w, 0, 0}, {-w, h, 0}, {-s * length - w, 0, c * length}, {-s * length - w, h, c * length}};
}
}  // namespace

TEST(Plane, RaycastAnswersHitParallelAndBehind) {
    // Points p on the plane satisfy dot(normal, p) + distance = 0, which is why the distance is
    // negative for a plane above the origin.
    const Plane ground(Vec3::Up(), -6.5f);  // y = 6.5
    struct Case {
        const char* name;
        Vec3 origin, direction;
        bool hits;
        float enter;
    };
    // The last number is a distance along the unit direction: the slanted ray drops 3.5 while
    // travelling 3.5 * √2 = 4.95. A plane behind the origin gives a negative distance and no hit.
    const Case cases[] = {
        {"straight down", {1, 10, 2}, {0, -1, 0}, true, 3.5f},
        {"slanted", {0, 10, 0}, {0, -1, 1}, true, 3.5f * std::sqrt(2.0f)},
        {"parallel", {0, 10, 0}, {1, 0, 0}, false, 0},
        {"pointing away", {0, 10, 0}, {0, 1, 0}, false, -3.5f},
        {"behind, from below", {0, 0, 0}, {0, -1, 0}, false, -6.5f},
        {"starting on the plane", {3, 6.5f, 3}, {0, -1, 0}, false, 0},
    };
    for (const Case& c : cases) {
        // No case expects 123, so the check below also proves that a miss writes the distance.
        float enter = 123;
        EXPECT_EQ(ground.Raycast(Ray(c.origin, c.direction), enter), c.hits) << c.name;
        EXPECT_NEAR(enter, c.enter, 1e-4f) << c.name;
    }
    // The normal is kept unit length, so a scaled normal describes the same plane.
    float enter = 0;
    // The plane passes through y = 2 and the ray starts at y = 3, so the distance is 1 although
    // neither the normal nor the direction is given at unit length.
    EXPECT_TRUE(Plane({0, 5, 0}, Vec3{0, 2, 0}).Raycast(Ray({0, 3, 0}, {0, -2, 0}), enter));
    EXPECT_NEAR(enter, 1.0f, 1e-6f);
}

TEST(PrismShape, FromPointsTakesTheWedgeMeshAsItsHull) {
    const PrismShape wedge = PrismShape::FromPoints(WedgeMesh(30, 0.5f, 2, 10));
    ASSERT_TRUE(wedge.IsValid());
    // The eight mesh points lie in pairs above each other and so give four corners.
    EXPECT_EQ(wedge.outline.size(), 4u);
    EXPECT_EQ(wedge.bottom, 0.0f);
    EXPECT_EQ(wedge.top, 2.0f);
    // Anticlockwise seen from above: every turn is to the left in x × z order.
    for (size_t i = 0; i < 4; ++i) {
        const Vec2 a = wedge.outline[i], b = wedge.outline[(i + 1) % 4], c = wedge.outline[(i + 2) % 4];
        // The cross product of two successive edges, positive for a left turn. The outline's y
        // holds the world's z.
        EXPECT_GT((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x), 0) << i;
    }

    // Inner, repeated and collinear points do not become corners.
    const PrismShape hex = PrismShape::FromPoints({{0, 0, 0},
                                                   {1, 0, 0},
                                                   {1, 0, 0},
                                                   {0.5f, 1, 0.866f},
                                                   {-0.5f, 0, 0.866f},
                                                   {-1, 1, 0},
                                                   {-0.5f, 0, -0.866f},
                                                   {0.5f, 1, -0.866f},
                                                   {0.75f, 0, -0.433f}});
    // Of the nine points one is a repeat, and the last is the midpoint between (1, 0) and (0.5,
    // -0.866), which leaves six.
    EXPECT_EQ(hex.outline.size(), 6u);

    EXPECT_FALSE(PrismShape::FromPoints({{0, 0, 0}, {1, 0, 0}, {2, 1, 0}}).IsValid());  // a line
    EXPECT_FALSE(PrismShape::FromPoints({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}).IsValid());  // flat
    EXPECT_FALSE(PrismShape::FromPoints({}).IsValid());
}

TEST(Overlap, PrismAgainstPrism) {
    const PrismShape box = UnitBox();
    // With corners 1 from the centre, the sides are √3 / 2 = 0.866 away, so neighbouring cells
    // touch when their centres are √3 apart. The offset (0.866, 1.5) has that length too.
    const PrismShape hex = PrismShape::RegularPolygon(6, 1, 0, 1);
    struct Case {
        const char* name;
        PrismVolume a, b;
        bool overlaps;
    };
    // For the diagonal cases, the plain box's corner reaches √2 = 1.414 along the diagonal and the
    // turned box's side 1 back from its centre, 2.414 together. An offset of 2.3 on both axes is
    // 3.25 apart and leaves a gap; 1.6 is 2.26 apart and overlaps.
    const Case cases[] = {
        {"apart", Posed(box, {0, 0, 0}), Posed(box, {3, 0, 0}), false},
        {"sharing a face", Posed(box, {0, 0, 0}), Posed(box, {2, 0, 0}), false},
        {"sunk in", Posed(box, {0, 0, 0}), Posed(box, {1.9f, 0, 0}), true},
        {"one above the other", Posed(box, {0, 0, 0}), Posed(box, {0, 2, 0}), false},
        {"contained", Posed(box, {0, 0, 0}), Posed(box, {0, 0.5f, 0}, 0, {0.1f, 0.1f, 0.1f}), true},
        // The bounds overlap, but the turned box's side stays clear of the other box's corner.
        {"diagonal gap", Posed(box, {0, 0, 0}), Posed(box, {2.3f, 0, 2.3f}, 45), false},
        {"diagonal reach", Posed(box, {0, 0, 0}), Posed(box, {1.6f, 0, 1.6f}, 45), true},
        // Neighbouring hexagon cells share a side and do not meet, whichever side it is.
        {"hex neighbour east", Posed(hex, {0, 0, 0}), Posed(hex, {std::sqrt(3.0f), 0, 0}), false},
        {"hex neighbour north-east", Posed(hex, {0, 0, 0}), Posed(hex, {0.8660254f, 0, 1.5f}), false},
        {"hex overlapping", Posed(hex, {0, 0, 0}), Posed(hex, {0.8f, 0, 1.4f}), true},
        {"scaled up", Posed(box, {0, 0, 0}), Posed(box, {3, 0, 0}, 0, {2.5f, 1, 1}), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Overlaps(c.a, c.b), c.overlaps) << c.name;
        EXPECT_EQ(Overlaps(c.b, c.a), c.overlaps) << c.name << " (swapped)";
    }
    // A tipped box whose edge passes a vertical edge of the other: no face normal separates them at
    // 1.6, only the cross product of the two edges does.
    PrismVolume tipped;
    tipped.Update(box, {{1.6f, 1, 1.6f}, Quat::Euler(45, 45, 0)}, Vec3::One());
    EXPECT_FALSE(Overlaps(Posed(box, {0, 0, 0}), tipped));
    // The same tilt, only nearer, must meet, so the answer above comes from the distance and not
    // from the tilt.
    tipped.Update(box, {{1.4f, 1, 1.4f}, Quat::Euler(45, 45, 0)}, Vec3::One());
    EXPECT_TRUE(Overlaps(Posed(box, {0, 0, 0}), tipped));
}

// Upright prisms meet unless a face of one has every corner of the other beyond it (or only
// touching): the test as a projection of every corner on every face makes it.
bool FacesPart(const PrismVolume& a, const PrismVolume& b) {
    // Both prisms have to offer their faces, since the separating face may belong to either one.
    for (const PrismVolume* own : {&a, &b})
        for (const FaceAxis& face : own->faceAxes) {
            // The face already carries its own prism's span along its normal, so only the other
            // prism's corners are projected here.
            const Span s = Span::Of(face.unit, (own == &a ? b : a).corners);
            if (face.usable &&
                (face.span.max - s.min <= kContactSlop || s.max - face.span.min <= kContactSlop))
                return true;
        }
    // Face normals are enough for upright prisms: crossing a vertical edge with an outline edge
    // gives a side normal again, and crossing two outline edges gives the vertical.
    return false;
}

// The board's case at random: cells on the hexagon lattice (neighbours share a side exactly) and
// the turning sight cone, near misses and deep overlaps alike.
TEST(Overlap, UprightPrismsAgreeWithProjectingEveryCorner) {
    const PrismShape hex = PrismShape::RegularPolygon(6, 1, 0, 0.5f);
    const PrismShape wedge = PrismShape::FromPoints(WedgeMesh(25, 0.3f, 1, 10));
    // A fixed seed and plain remainders, not a standard distribution, whose results may differ
    // between libraries, make the trials repeatable.
    std::mt19937 rng(11);
    auto unit = [&] { return static_cast<float>(rng() % 10001) / 10000.0f; };
    int met = 0, parted = 0;
    for (int trial = 0; trial < 4000; ++trial) {
        // Lattice coordinates from -4 to 4. For q = 0 and r = 1 the centre lies at (0.866, 1.5), a
        // direct neighbour of the cell at the origin.
        const int q = static_cast<int>(rng() % 9) - 4, r = static_cast<int>(rng() % 9) - 4;
        Vec3 at{std::sqrt(3.0f) * (static_cast<float>(q) + 0.5f * static_cast<float>(r)), 0,
                1.5f * static_cast<float>(r)};
        // A quarter of the trials leave the lattice by up to half a unit on each axis; the rest
        // keep the exact spacing, where rounding matters.
        if (trial % 4 == 0) at = at + Vec3{unit() - 0.5f, 0, unit() - 0.5f};
        const PrismVolume cell = Posed(hex, at, trial % 3 == 0 ? unit() * 360 : 0);
        // Odd trials use the cone. It stands from 0.2 to 1.2 and the cell from 0 to 0.5, so their
        // heights always overlap and the outlines decide.
        const PrismVolume other = trial % 2 ? Posed(wedge, {0, 0.2f, 0}, unit() * 360)
                                            : Posed(hex, {0, 0, 0}, trial % 5 == 0 ? unit() * 60 : 0);
        const bool expected = cell.bounds.Overlaps(other.bounds) && !FacesPart(cell, other);
        ASSERT_EQ(Overlaps(cell, other), expected) << "trial " << trial;
        ASSERT_EQ(Overlaps(other, cell), expected) << "trial " << trial << " (swapped)";
        (expected ? met : parted) += 1;
    }
    // Both outcomes must be common, or the agreement above would prove little.
    EXPECT_GT(met, 500);
    EXPECT_GT(parted, 500);
}

TEST(Overlap, SphereAgainstPrismAndSphere) {
    const PrismVolume box = Posed(UnitBox(), {0, 0, 0});
    struct Case {
        const char* name;
        SphereVolume s;
        bool overlaps;
    };
    // The corner cases are measured from (1, 2, 1). An offset of 0.4 on each axis is √0.48 = 0.69
    // away, beyond the radius 0.6; an offset of 0.3 is √0.27 = 0.52 away and reaches it.
    const Case cases[] = {
        {"centre inside", Ball({0, 1, 0}, 0.1f), true},
        {"beside a face", Ball({1.4f, 1, 0}, 0.5f), true},
        {"touching a face", Ball({1.5f, 1, 0}, 0.5f), false},
        {"above the top", Ball({0, 2.6f, 0}, 0.5f), false},
        // Within the AABB's reach of the corner but not of the corner itself.
        {"off the corner", Ball({1.4f, 2.4f, 1.4f}, 0.6f), false},
        {"at the corner", Ball({1.3f, 2.3f, 1.3f}, 0.6f), true},
    };
    for (const Case& c : cases) EXPECT_EQ(Overlaps(box, c.s), c.overlaps) << c.name;

    // The prism's turn counts: a box turned 45 degrees reaches further along x.
    EXPECT_TRUE(Overlaps(Posed(UnitBox(), {0, 0, 0}, 45), Ball({1.7f, 1, 0}, 0.4f)));
    // The ball begins at x = 1.3. The unturned box ends at 1, while a turned one reaches 1.414.
    EXPECT_FALSE(Overlaps(Posed(UnitBox(), {0, 0, 0}, 0), Ball({1.7f, 1, 0}, 0.4f)));

    EXPECT_TRUE(Overlaps(Ball({0, 0, 0}, 1), Ball({1.9f, 0, 0}, 1)));
    EXPECT_FALSE(Overlaps(Ball({0, 0, 0}, 1), Ball({2, 0, 0}, 1)));
    // A sphere of radius 0 meets nothing, even at the centre of another.
    EXPECT_FALSE(Overlaps(Ball({0, 0, 0}, 0), Ball({0, 0, 0}, 1)));
}

TEST(Raycast, PrismAndSphereGiveTheEntryPoint) {
    // The box covers x from 4 to 6, so a ray along x from the origin enters at distance 4, and a
    // limit of 3.9 falls just short.
    const PrismVolume box = Posed(UnitBox(), {5, 0, 0});
    ShapeHit hit;
    ASSERT_TRUE(Raycast(Ray({0, 1, 0}, {1, 0, 0}), box, 100, hit));
    EXPECT_NEAR(hit.distance, 4, 1e-5f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-5f);

    ASSERT_TRUE(Raycast(Ray({5, 10, 0.5f}, {0, -1, 0}), box, 100, hit));  // from above, as a camera
    EXPECT_NEAR(hit.distance, 8, 1e-5f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-5f);

    // Turned 45 degrees, the box's corner points at the ray.
    ASSERT_TRUE(Raycast(Ray({0, 1, 0}, {1, 0, 0}), Posed(UnitBox(), {5, 0, 0}, 45), 100, hit));
    // The corner lies √2 in front of the centre, so the ray enters at 3.586.
    EXPECT_NEAR(hit.distance, 5 - std::sqrt(2.0f), 1e-4f);

    EXPECT_FALSE(Raycast(Ray({0, 1, 0}, {1, 0, 0}), box, 3.9f, hit)) << "beyond the distance";
    EXPECT_FALSE(Raycast(Ray({0, 1, 0}, {-1, 0, 0}), box, 100, hit)) << "pointing away";
    EXPECT_FALSE(Raycast(Ray({0, 3, 0}, {1, 0, 0}), box, 100, hit)) << "passing above";
    EXPECT_FALSE(Raycast(Ray({5, 1, 0}, {1, 0, 0}), box, 100, hit)) << "starting inside";

    const SphereVolume ball = Ball({0, 0, 10}, 2);
    ASSERT_TRUE(Raycast(Ray({0, 0, 0}, {0, 0, 1}), ball, 100, hit));
    EXPECT_NEAR(hit.distance, 8, 1e-5f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-5f);
    EXPECT_FALSE(Raycast(Ray({0, 2.1f, 0}, {0, 0, 1}), ball, 100, hit));
    EXPECT_FALSE(Raycast(Ray({0, 0, 10}, {0, 0, 1}), ball, 100, hit)) << "starting inside";
    EXPECT_FALSE(Raycast(Ray({0, 0, 20}, {0, 0, 1}), ball, 100, hit)) << "behind";
}

TEST(Layers, NamesMasksAndMatrix) {
    const char* names[] = {"Default", "Player", "Enemy", "Grid", "PlayerTrigger", "EnemyTrigger"};
    for (const char* name : names) {
        const int layer = LayerMask::NameToLayer(name);
        ASSERT_GE(layer, 0) << name;
        EXPECT_EQ(LayerMask::LayerToName(layer), name);
    }
    // Names are matched with their case, and an unknown name gives -1.
    EXPECT_EQ(LayerMask::NameToLayer("grid"), -1);
    // A layer without a name and an index out of range both give an empty name.
    EXPECT_EQ(LayerMask::LayerToName(31), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");

    const int grid = LayerMask::NameToLayer("Grid"), player = LayerMask::NameToLayer("Player");
    {
        Log::Capture log;
        // The unknown name is logged and left out, while the names on either side of it still
        // count.
        const LayerMask mask = LayerMask::GetMask({"Grid", "Nowhere", "Player"});
        EXPECT_EQ(mask, LayerMask::FromLayer(grid) | LayerMask::FromLayer(player));
        EXPECT_TRUE(mask.Contains(grid));
        EXPECT_FALSE(mask.Contains(LayerMask::NameToLayer("Enemy")));
        EXPECT_TRUE(log.Contains("Unknown physics layer: Nowhere"));
    }
    EXPECT_FALSE(LayerMask::Everything().Contains(32));

    LayerCollisionMatrix matrix;
    EXPECT_TRUE(matrix.Collides(grid, grid));
    // Set as grid and player but read as player and grid, so one call has to cover both orders.
    matrix.SetCollision(grid, player, false);
    EXPECT_FALSE(matrix.Collides(player, grid)) << "symmetric";
    EXPECT_TRUE(matrix.Collides(grid, grid));
    matrix.SetCollision(player, grid, true);
    EXPECT_TRUE(matrix.Collides(grid, player));
    {
        Log::Capture log;
        // A bad index is reported in the log when set; when asked about, as with -1 below, it
        // simply collides with nothing.
        matrix.SetCollision(grid, 40, false);
        EXPECT_TRUE(log.Contains("Physics layer out of range: 40"));
    }
    EXPECT_FALSE(matrix.Collides(grid, -1));
}
