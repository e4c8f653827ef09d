#pragma once
// Trigger shapes: vertical convex prisms and spheres, described in their node's local space, and
// their posed (world) forms that the overlap and ray tests work on.
#include <vector>

#include "engine/math/Quat.h"

namespace engine {

struct Aabb {
    Vec3 min, max;

    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
};

// Where points lie along a unit axis, as the separating-axis test measures them.
struct Span {
    float min, max;

    static Span Of(Vec3 unit, const std::vector<Vec3>& points);
};

// A face normal made unit length, with its own prism's span along it, so that a pair test projects
// only the other prism's corners. An axis too short to turn into a direction separates nothing.
struct FaceAxis {
    Vec3 unit;
    Span span{};
    bool usable = false;

    static FaceAxis Of(Vec3 axis, const std::vector<Vec3>& points);
};

// A rigid placement: rotation, then translation.
struct Pose {
    Vec3 position;
    Quat rotation;

    Vec3 ToWorld(Vec3 local) const { return position + rotation * local; }
    Vec3 ToLocal(Vec3 world) const { return rotation.Inverse() * (world - position); }
    Vec3 DirectionToLocal(Vec3 world) const { return rotation.Inverse() * world; }
};

// A convex polygon in the x-z plane extruded from `bottom` to `top` along y. The outline winds
// anticlockwise seen from above (x to the right, z up the page), with no repeated corner.
struct PrismShape {
    std::vector<Vec2> outline;  // (x, z) pairs
    float bottom = 0, top = 0;

    // The prism spanned by points: the convex hull of their x-z footprint between their lowest and
    // highest y. Exact for the corners of a vertical prism (such as a wedge mesh built at run time);
    // for other convex meshes it is the smallest vertical prism around them.
    static PrismShape FromPoints(const std::vector<Vec3>& points);
    // A regular polygon of `sides` corners at `radius` from the y axis, the first at `firstCornerDeg`
    // degrees turned clockwise from +z as seen from above.
    static PrismShape RegularPolygon(int sides, float radius, float bottom, float top,
                                     float firstCornerDeg = 0);

    // At least a triangle with some height; anything less never overlaps and is never hit.
    bool IsValid() const { return outline.size() >= 3 && top > bottom; }
};

// A prism placed in the world. The node's scale is baked into the outline and heights; the pose
// keeps only rotation and translation.
struct PrismVolume {
    Pose pose;
    std::vector<Vec2> outline;
    float bottom = 0, top = 0;
    // World space, kept so that pair tests do not turn the shape again: the bottom ring of corners
    // then the top ring; per outline edge its outward normal and its direction; the prism's axis.
    std::vector<Vec3> corners;
    std::vector<Vec3> sideNormals, edgeDirections;
    Vec3 up;
    std::vector<FaceAxis> faceAxes;  // each side normal, then the axis
    Aabb bounds;
    // A ball holding every corner with room to spare for rounding (infinite when the corners are
    // not finite): a face that parts the ball parts the corners, at the cost of one projection.
    Vec3 ballCenter;
    float ballRadius = 0;

    // Reuses the vectors' storage, so updating every physics step does not allocate.
    void Update(const PrismShape& shape, const Pose& placement, Vec3 scale);
    bool IsValid() const { return outline.size() >= 3 && top > bottom; }
};

struct SphereVolume {
    Vec3 center;
    float radius = 0;
    Aabb bounds;

    // A non-uniform scale makes no ellipsoid: the sphere takes the largest scale factor.
    void Update(Vec3 localCenter, float localRadius, const Pose& placement, Vec3 scale);
    bool IsValid() const { return radius > 0; }
};

}  // namespace engine
