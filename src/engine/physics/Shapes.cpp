/*
 * Turns local shape descriptions into the world-space data that overlap and ray tests read. A
 * prism starts as a footprint and a height range, taken from loose points or a regular polygon.
 * PrismVolume::Update then bakes in the scale, poses the corners and derives normals, face axes,
 * box and ball from them, in that order, as the later values read the earlier ones. The outward
 * normals rely on the outline's anticlockwise winding, so whatever makes or scales an outline has
 * to keep it.
 */
#include "engine/physics/Shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Transcendental.h"

namespace engine {

namespace {
// Twice the signed area of the triangle o, a, b: positive for an anticlockwise turn, 0 for points
// in line. (0,0), (1,0), (0,1) gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Andrew's monotone chain; collinear and repeated points are dropped.
std::vector<Vec2> ConvexHull(std::vector<Vec2> pts) {
    std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Compares squared distances, so neighbours in the sorted order merge when less than about
    // 1e-6 apart.
    pts.erase(
        std::unique(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return (a - b).SqrLength() < 1e-12f; }),
        pts.end());
    if (pts.size() < 3) return {};
    std::vector<Vec2> hull(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // The way back builds the upper chain. Starting `lower` at k + 1 stops the popping from eating
    // into the finished lower chain.
    for (size_t i = pts.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
        hull[k++] = pts[i - 1];
    }
    hull.resize(k - 1);  // the last point repeats the first
    // Points all in line leave just the two end points here, which enclose nothing.
    if (hull.size() < 3) hull.clear();
    return hull;
}

// Needs at least one point, as the box starts from the first.
Aabb BoundsOf(const std::vector<Vec3>& pts) {
    Aabb b{pts[0], pts[0]};
    for (Vec3 p : pts) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
    }
    return b;
}
}  // namespace

// Starts inside out so that the first point sets both ends; with no points, min stays above max.
Span Span::Of(Vec3 unit, const std::vector<Vec3>& points) {
    Span s{std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
    for (Vec3 p : points) {
        const float d = Vec3::Dot(p, unit);
        s.min = std::min(s.min, d);
        s.max = std::max(s.max, d);
    }
    return s;
}

FaceAxis FaceAxis::Of(Vec3 axis, const std::vector<Vec3>& points) {
    FaceAxis f;
    const float len = axis.Length();
    if (len < 1e-6f) return f;  // parallel edges give no axis
    f.unit = axis / len;
    f.span = Span::Of(f.unit, points);
    f.usable = true;
    return f;
}

PrismShape PrismShape::FromPoints(const std::vector<Vec3>& points) {
    PrismShape shape;
    if (points.empty()) return shape;
    std::vector<Vec2> footprint;
    footprint.reserve(points.size());
    shape.bottom = shape.top = points[0].y;
    for (Vec3 p : points) {
        footprint.push_back(p.XZ());
        shape.bottom = std::min(shape.bottom, p.y);
        shape.top = std::max(shape.top, p.y);
    }
    // A footprint without area gives an empty outline, so the shape is invalid even though its
    // heights are set.
    shape.outline = ConvexHull(std::move(footprint));
    return shape;
}

PrismShape PrismShape::RegularPolygon(int sides, float radius, float bottom, float top,
                                      float firstCornerDeg) {
    PrismShape shape;
    shape.bottom = bottom;
    shape.top = top;
    if (sides < 3 || radius <= 0) return shape;
    // The outline winds anticlockwise seen from above, against the clockwise angle.
    for (int i = 0; i < sides; ++i) {
        // The angle falls as i grows: four sides from 0 degrees give +z, -x, -z, +x, which is
        // anticlockwise.
        const float a =
            (firstCornerDeg - 360.0f * static_cast<float>(i) / static_cast<float>(sides)) * kDeg2Rad;
        shape.outline.push_back({radius * Sin(a), radius * Cos(a)});
    }
    return shape;
}

void PrismVolume::Update(const PrismShape& shape, const Pose& placement, Vec3 scale) {
    pose = placement;
    outline.assign(shape.outline.begin(), shape.outline.end());
    // The outline's y holds z, hence scale.z.
    for (Vec2& p : outline) p = {p.x * scale.x, p.y * scale.z};
    // A mirroring scale turns the winding around.
    if (scale.x * scale.z < 0) std::reverse(outline.begin(), outline.end());
    bottom = shape.bottom * scale.y;
    top = shape.top * scale.y;
    // A negative scale.y turns the heights over: 0 to 1 scaled by -2 gives 0 and -2, swapped to -2
    // and 0.
    if (bottom > top) std::swap(bottom, top);
    corners.clear();
    sideNormals.clear();
    edgeDirections.clear();
    faceAxes.clear();
    // The lists are already cleared, so no corners of a former shape linger. The ball and `up` are
    // not refreshed here and mean something only while IsValid() holds.
    if (!IsValid()) {
        bounds = {placement.position, placement.position};
        return;
    }
    // Turn the three axes once rather than every corner.
    const Vec3 right = pose.rotation * Vec3::Right(), forward = pose.rotation * Vec3::Forward();
    up = pose.rotation * Vec3::Up();
    auto horizontal = [&](Vec2 v) { return right * v.x + forward * v.y; };
    for (float y : {bottom, top})
        for (Vec2 p : outline) corners.push_back(pose.position + horizontal(p) + up * y);
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 edge = outline[(i + 1) % n] - outline[i];
        // A quarter turn clockwise points out of an anticlockwise outline: the lower edge (1, 0)
        // gives (0, -1).
        sideNormals.push_back(horizontal(Vec2{edge.y, -edge.x}.Normalized()));
        edgeDirections.push_back(horizontal(edge));
    }
    // The sides first: board volumes share their heights, so the axis seldom parts a pair.
    for (Vec3 normal : sideNormals) faceAxes.push_back(FaceAxis::Of(normal, corners));
    faceAxes.push_back(FaceAxis::Of(up, corners));
    bounds = BoundsOf(corners);
    ballCenter = (bounds.min + bounds.max) * 0.5f;
    float far = 0;
    for (Vec3 p : corners) far = std::max(far, (p - ballCenter).SqrLength());
    // The room covers the rounding of projecting the corners one by one, which grows with their
    // distance from the origin.
    const Vec3 c = ballCenter;
    const float room = 1e-4f * (1 + std::fabs(c.x) + std::fabs(c.y) + std::fabs(c.z));
    ballRadius = std::sqrt(far) * 1.0001f + room;
    if (!std::isfinite(ballRadius)) ballRadius = std::numeric_limits<float>::infinity();
}

void SphereVolume::Update(Vec3 localCenter, float localRadius, const Pose& placement, Vec3 scale) {
    // The scale goes in before the pose, which only rotates and translates.
    center = placement.ToWorld(Vec3::Scale(localCenter, scale));
    // Absolute values keep a mirrored sphere's radius positive: a scale of (1, -3, 2) gives the
    // factor 3.
    radius = localRadius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    const Vec3 r{radius, radius, radius};
    bounds = {center - r, center + r};
}

}  // namespace engine
