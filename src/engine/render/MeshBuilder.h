#pragma once
// Builds flat-shaded low-poly meshes from simple parts. Every face gets its own vertices, its own
// normal and the current colour; faces are wound so that their normal points away from the part's
// inside (or along the given outward direction), whatever the order the points come in. Parts are
// placed with a transform stack. Front faces are clockwise on screen (see the GL backend).
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshBuilder {
public:
    explicit MeshBuilder(std::string name = {});

    void SetColor(Color c) { color_ = Color32::From(c); }
    // Texture coordinate of the faces that follow (a palette texel, say); meshes built without
    // one have no coordinates.
    void SetUv(Vec2 uv) {
        uv_ = uv;
        useUv_ = true;
    }
    // Later parts are placed by transform x local until the matching Pop.
    void Push(const Mat4& local);
    void Pop();

    // A convex polygon facing `outward` (a direction in local coordinates).
    void Polygon(const std::vector<Vec3>& points, Vec3 outward);
    // A thin sheet seen from both sides (sails, banners, wings, blades).
    void TwoSided(const std::vector<Vec3>& points, Vec3 normal) {
        Polygon(points, normal);
        Polygon(points, -normal);
    }
    void Triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 outward) { Polygon({a, b, c}, outward); }
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) { Polygon({a, b, c, d}, outward); }

    // Faces of a box; leaving out those no camera sees (undersides, ends hidden in another part)
    // keeps crowds cheap to draw.
    enum BoxFace : unsigned {
        kBottom = 1,
        kTop = 2,
        kBack = 4,   // -z
        kFront = 8,  // +z
        kLeft = 16,  // -x
        kRight = 32,
        kAllFaces = 63,
        kSides = kBack | kFront | kLeft | kRight,
    };
    void Box(Vec3 center, Vec3 size, unsigned faces = kAllFaces);
    // A solid around the local y axis: `sides` corners of radius rBottom at yBottom and rTop at
    // yTop (0 makes a cone or pyramid). The first corner lies at startDeg from +x towards +z.
    // 6 sides make a hexagonal prism; many sides a cylinder.
    void Frustum(int sides, float rBottom, float rTop, float yBottom, float yTop, float startDeg = 0,
                 bool bottomCap = true);
    // A faceted ball.
    void Sphere(Vec3 center, float radius, int segments = 8, int rings = 5);
    // A flat ring (rInner 0: a disc) at height y, facing up.
    void Ring(int sides, float rInner, float rOuter, float y, float startDeg = 0);

    Mesh& mesh() { return mesh_; }
    std::shared_ptr<Mesh> Take();

private:
    void Emit(const std::vector<Vec3>& worldPoints, Vec3 worldOutward);
    Vec3 ToWorld(Vec3 p) const { return stack_.back().MultiplyPoint(p); }
    Vec3 DirToWorld(Vec3 d) const { return stack_.back().MultiplyVector(d); }

    Mesh mesh_;
    Color32 color_;
    Vec2 uv_;
    bool useUv_ = false;
    std::vector<Mat4> stack_;
};

}  // namespace engine
