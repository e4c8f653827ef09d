/*
 * Turns boxes, frustums, spheres, rings and free polygons into flat-shaded triangles in one mesh.
 * The shapes work out corners in local space and hand them to Polygon, which applies the top of
 * the transform stack and passes them to Emit, where the arrays are written. Colour, texture
 * coordinate and transform are read at that moment, so they must be set before the shape. Take
 * hands out the result and empties the mesh, while those settings stay for the next one.
 */
#include "engine/render/MeshBuilder.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Transcendental.h"

namespace engine {

// The identity at the bottom keeps stack_.back() valid before any Push, which is why Pop refuses
// to remove it.
MeshBuilder::MeshBuilder(std::string name) : mesh_(std::move(name)), stack_{Mat4::Identity()} {}

void MeshBuilder::Push(const Mat4& local) {
    stack_.push_back(stack_.back() * local);
}

void MeshBuilder::Pop() {
    if (stack_.size() > 1)
        stack_.pop_back();
    else
        Log::Error("MeshBuilder::Pop without Push");
}

void MeshBuilder::Emit(const std::vector<Vec3>& p, Vec3 outward) {
    if (p.size() < 3) return;
    Vec3 n{};
    // Newell's normal: robust for any convex polygon, whichever corner is degenerate.
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec3 a = p[i], b = p[(i + 1) % p.size()];
        n += Vec3{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y)};
    }
    // Newell's sum points along cross(b - a, c - a) of the loop as given; reverse the loop when
    // that is not outward, so every emitted triangle has its cross product outward.
    const bool flip = Vec3::Dot(n, outward) < 0;
    if (flip) n = -n;
    n = n.Normalized();
    // Leaving before anything is added keeps vertices, normals and colours equally long.
    if (n.SqrLength() == 0) return;  // a degenerate face draws nothing
    const uint32_t base = static_cast<uint32_t>(mesh_.vertices.size());
    for (size_t i = 0; i < p.size(); ++i) {
        mesh_.vertices.push_back(flip ? p[p.size() - 1 - i] : p[i]);
        mesh_.normals.push_back(n);
        mesh_.colors.push_back(color_);
    }
    if (useUv_) {
        // Faces made before the first SetUv have no coordinates; this pads them up to base so that
        // uv lines up with vertices.
        mesh_.uv.resize(base, Vec2{});
        mesh_.uv.resize(mesh_.vertices.size(), uv_);
    }
    // A fan around the first corner gives n - 2 triangles for n points, so a quad becomes (0,1,2)
    // and (0,2,3). It fits only a convex loop.
    for (uint32_t i = 1; i + 1 < p.size(); ++i) {
        mesh_.indices.push_back(base);
        mesh_.indices.push_back(base + i);
        mesh_.indices.push_back(base + i + 1);
    }
}

void MeshBuilder::Polygon(const std::vector<Vec3>& points, Vec3 outward) {
    std::vector<Vec3> world;
    world.reserve(points.size());
    for (const Vec3& p : points) world.push_back(ToWorld(p));
    // Only the sign of outward against the face matters, as the normal comes from the transformed
    // points. Stretching keeps that sign; a mirroring transform reverses it, and Emit then turns
    // the loop round.
    Emit(world, DirToWorld(outward));
}

// The size is the full extent: centre (0,1,0) and size (2,2,2) span (-1,0,-1) to (1,2,1). A corner
// list only has to run round its face, since Emit settles the winding.
void MeshBuilder::Box(Vec3 c, Vec3 s, unsigned faces) {
    const Vec3 h = s * 0.5f;
    const Vec3 lo = c - h, hi = c + h;
    if (faces & kBottom)
        Quad({lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}, {0, -1, 0});
    if (faces & kTop)
        Quad({lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, {0, 1, 0});
    if (faces & kBack)
        Quad({lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}, {0, 0, -1});
    if (faces & kFront)
        Quad({lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, {0, 0, 1});
    if (faces & kLeft)
        Quad({lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {lo.x, lo.y, hi.z}, {-1, 0, 0});
    if (faces & kRight)
        Quad({hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z}, {1, 0, 0});
}

void MeshBuilder::Frustum(int sides, float rBottom, float rTop, float yBottom, float yTop, float startDeg,
                          bool bottomCap) {
    if (sides < 3) return;
    std::vector<Vec3> bottom, top;
    for (int i = 0; i < sides; ++i) {
        // With 4 sides and startDeg 45 the corners lie at 45, 135, 225 and 315 degrees, a square
        // aligned with the axes.
        const float a = (startDeg + 360.0f * static_cast<float>(i) / static_cast<float>(sides)) * kDeg2Rad;
        const float cx = Cos(a), cz = Sin(a);
        bottom.push_back({cx * rBottom, yBottom, cz * rBottom});
        top.push_back({cx * rTop, yTop, cz * rTop});
    }
    const Vec3 center{0, (yBottom + yTop) * 0.5f, 0};
    for (int i = 0; i < sides; ++i) {
        const int j = (i + 1) % sides;
        const Vec3 mid = (bottom[i] + bottom[j] + top[i] + top[j]) * 0.25f;
        const Vec3 out{mid.x - center.x, 0, mid.z - center.z};
        // A radius of 0 gathers that end in one point, so each side is a triangle there and the
        // end gets no cap.
        if (rTop <= 0)
            Triangle(bottom[i], bottom[j], top[i], out);
        else if (rBottom <= 0)
            Triangle(bottom[i], top[j], top[i], out);
        else
            Quad(bottom[i], bottom[j], top[j], top[i], out);
    }
    const float up = yTop >= yBottom ? 1.0f : -1.0f;
    if (rTop > 0) Polygon(top, {0, up, 0});
    if (bottomCap && rBottom > 0) Polygon(bottom, {0, -up, 0});
}

void MeshBuilder::Sphere(Vec3 c, float r, int segments, int rings) {
    if (segments < 3 || rings < 2) return;
    auto at = [&](int ring, int seg) {
        const float phi = 3.14159265f * static_cast<float>(ring) / static_cast<float>(rings);
        const float theta = 6.2831853f * static_cast<float>(seg) / static_cast<float>(segments);
        return c + Vec3{Sin(phi) * Cos(theta), Cos(phi), Sin(phi) * Sin(theta)} * r;
    };
    for (int ring = 0; ring < rings; ++ring)
        for (int seg = 0; seg < segments; ++seg) {
            const Vec3 a = at(ring, seg), b = at(ring, seg + 1), d = at(ring + 1, seg),
                       e = at(ring + 1, seg + 1);
            const Vec3 out = (a + b + d + e) * 0.25f - c;
            // At a pole two of the four corners coincide, so the first and last rings use
            // triangles. The default 8 segments and 5 rings give 16 triangles and 24 quads.
            if (ring == 0)
                Triangle(a, d, e, out);
            else if (ring == rings - 1)
                Triangle(a, b, d, out);
            else
                Quad(a, b, e, d, out);
        }
}

void MeshBuilder::Ring(int sides, float rInner, float rOuter, float y, float startDeg) {
    if (sides < 3) return;
    std::vector<Vec3> outer;
    for (int i = 0; i < sides; ++i) {
        const float a0 = (startDeg + 360.0f * static_cast<float>(i) / static_cast<float>(sides)) * kDeg2Rad;
        const float a1 =
            (startDeg + 360.0f * static_cast<float>(i + 1) / static_cast<float>(sides)) * kDeg2Rad;
        const Vec3 o0{Cos(a0) * rOuter, y, Sin(a0) * rOuter};
        const Vec3 o1{Cos(a1) * rOuter, y, Sin(a1) * rOuter};
        // A disc is convex and can be one polygon, while a ring needs a quad per side: 8 vertices
        // against 32 for 8 sides.
        if (rInner <= 0) {
            outer.push_back(o0);
            continue;
        }
        const Vec3 i0{Cos(a0) * rInner, y, Sin(a0) * rInner};
        const Vec3 i1{Cos(a1) * rInner, y, Sin(a1) * rInner};
        Quad(i0, o0, o1, i1, {0, 1, 0});
    }
    if (rInner <= 0) Polygon(outer, {0, 1, 0});
}

std::shared_ptr<Mesh> MeshBuilder::Take() {
    auto out = std::make_shared<Mesh>(mesh_);
    out->name = mesh_.name;
    // The caller's copy has its own id; the builder goes on with an empty mesh of the same name.
    mesh_ = Mesh(mesh_.name);
    return out;
}

}  // namespace engine
