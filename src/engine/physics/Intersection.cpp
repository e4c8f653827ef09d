#include "engine/physics/Intersection.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Outward normal of the edge from a to b of an anticlockwise (x × z) outline.
Vec2 EdgeNormal(Vec2 a, Vec2 b) {
    return Vec2{b.y - a.y, -(b.x - a.x)}.Normalized();
}

Vec3 Horizontal(Vec2 v) {
    return {v.x, 0, v.y};
}

// True when the spans are apart, or only touching.
bool Apart(Span a, Span b) {
    return a.max - b.min <= kContactSlop || b.max - a.min <= kContactSlop;
}

// True when the corner sets are apart, or only touching, along the axis.
bool SeparatedAlong(Vec3 axis, const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
    const FaceAxis f = FaceAxis::Of(axis, a);
    return f.usable && Apart(f.span, Span::Of(f.unit, b));
}

// True when a face normal of one prism separates it from the other prism's corners: the same answer
// as Apart(face.span, Span::Of(face.unit, corners)), found sooner. The ball around the corners,
// apart along the axis, leaves every corner apart; and once the corners projected so far overlap
// the face's span deeper than the slop, the rest can only widen their span.
bool SeparatedAlong(const FaceAxis& face, const PrismVolume& other) {
    if (!face.usable) return false;
    const float mid = Vec3::Dot(other.ballCenter, face.unit);
    if (Apart(face.span, {mid - other.ballRadius, mid + other.ballRadius})) return true;
    Span s{std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
    for (Vec3 p : other.corners) {
        const float d = Vec3::Dot(p, face.unit);
        s.min = std::min(s.min, d);
        s.max = std::max(s.max, d);
        if (face.span.max - s.min > kContactSlop && s.max - face.span.min > kContactSlop) return false;
    }
    return Apart(face.span, s);
}

// Distance from a point to a convex anticlockwise outline; 0 inside.
float DistanceToOutline(const std::vector<Vec2>& outline, Vec2 p) {
    const size_t n = outline.size();
    bool inside = true;
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % n];
        const Vec2 ab = b - a;
        if (Cross(ab, p - a) < 0) inside = false;
        const float t = Clamp01(Vec2::Dot(p - a, ab) / std::max(ab.SqrLength(), 1e-12f));
        best = std::min(best, (a + ab * t - p).Length());
    }
    return inside ? 0.0f : best;
}
}  // namespace

bool Overlaps(const PrismVolume& a, const PrismVolume& b) {
    if (!a.IsValid() || !b.IsValid() || !a.bounds.Overlaps(b.bounds)) return false;
    // Separating axes of two convex polyhedra: the face normals of each and the cross products of
    // their edge directions.
    // The face normals come with each prism's own span. The order of the tests changes nothing but
    // how soon a separated pair is found: the prism of fewer sides (the sight cone against a cell)
    // parts more pairs.
    const bool aFirst = a.faceAxes.size() <= b.faceAxes.size();
    for (const PrismVolume* own : {aFirst ? &a : &b, aFirst ? &b : &a}) {
        const PrismVolume& other = own == &a ? b : a;
        for (const FaceAxis& face : own->faceAxes)
            if (SeparatedAlong(face, other)) return false;
    }
    // Prisms standing the same way (every board volume turns about y only) have no other axes:
    // crossing a vertical edge with a side edge gives a side normal, two side edges give the vertical.
    if (std::fabs(Vec3::Dot(a.up, b.up)) > 1 - 1e-6f) return true;
    for (const PrismVolume* p : {&a, &b})
        for (Vec3 e : p->edgeDirections)
            if (SeparatedAlong(Vec3::Cross(e, p == &a ? b.up : a.up), a.corners, b.corners)) return false;
    for (Vec3 ea : a.edgeDirections)
        for (Vec3 eb : b.edgeDirections)
            if (SeparatedAlong(Vec3::Cross(ea, eb), a.corners, b.corners)) return false;
    return !SeparatedAlong(Vec3::Cross(a.up, b.up), a.corners, b.corners);
}

bool Overlaps(const PrismVolume& prism, const SphereVolume& sphere) {
    if (!prism.IsValid() || !sphere.IsValid() || !prism.bounds.Overlaps(sphere.bounds)) return false;
    // The prism is a polygon times an interval, so its nearest point splits into the nearest point
    // of the outline and the nearest height.
    const Vec3 c = prism.pose.ToLocal(sphere.center);
    const float across = DistanceToOutline(prism.outline, c.XZ());
    const float up = std::max({prism.bottom - c.y, 0.0f, c.y - prism.top});
    const float reach = sphere.radius - kContactSlop;
    return reach > 0 && across * across + up * up < reach * reach;
}

bool Overlaps(const SphereVolume& a, const SphereVolume& b) {
    if (!a.IsValid() || !b.IsValid()) return false;
    const float reach = a.radius + b.radius - kContactSlop;
    return reach > 0 && (a.center - b.center).SqrLength() < reach * reach;
}

bool Raycast(const Ray& ray, const PrismVolume& prism, float maxDistance, ShapeHit& hit) {
    if (!prism.IsValid() || ray.direction.SqrLength() == 0) return false;
    const Vec3 o = prism.pose.ToLocal(ray.origin);
    const Vec3 d = prism.pose.DirectionToLocal(ray.direction);
    // Clip the ray by every face's half-space n·p <= offset (Cyrus-Beck).
    float tEnter = -std::numeric_limits<float>::max(), tExit = std::numeric_limits<float>::max();
    Vec3 enterNormal;
    bool startsInside = true;
    auto clip = [&](Vec3 n, float offset) {
        const float room = offset - Vec3::Dot(n, o);  // > 0: origin on the inner side
        const float along = Vec3::Dot(n, d);
        if (room <= 0) startsInside = false;
        if (along == 0) {
            if (room < 0) tExit = -1;  // runs outside this face for ever
        } else if (along < 0) {
            const float t = room / along;
            if (t > tEnter) {
                tEnter = t;
                enterNormal = n;
            }
        } else {
            tExit = std::min(tExit, room / along);
        }
    };
    const size_t n = prism.outline.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = prism.outline[i], b = prism.outline[(i + 1) % n];
        const Vec3 normal = Horizontal(EdgeNormal(a, b));
        clip(normal, Vec2::Dot(EdgeNormal(a, b), a));
    }
    clip(Vec3::Up(), prism.top);
    clip(Vec3::Down(), -prism.bottom);
    if (startsInside || tEnter > tExit || tEnter < 0 || tEnter > maxDistance) return false;
    hit.distance = tEnter;
    hit.normal = prism.pose.rotation * enterNormal;
    return true;
}

bool Raycast(const Ray& ray, const SphereVolume& sphere, float maxDistance, ShapeHit& hit) {
    if (!sphere.IsValid() || ray.direction.SqrLength() == 0) return false;
    const Vec3 toCenter = sphere.center - ray.origin;
    const float rr = sphere.radius * sphere.radius;
    if (toCenter.SqrLength() < rr) return false;
    const float mid = Vec3::Dot(toCenter, ray.direction);
    const float offAxis2 = toCenter.SqrLength() - mid * mid;
    if (mid < 0 || offAxis2 > rr) return false;
    const float t = mid - std::sqrt(rr - offAxis2);
    if (t > maxDistance) return false;
    hit.distance = t;
    hit.normal = (ray.GetPoint(t) - sphere.center).Normalized();
    return true;
}

}  // namespace engine
