#include "game/models/WorldModels.h"

#include <cmath>
#include <vector>

#include "engine/math/Transcendental.h"
#include "engine/render/MeshBuilder.h"
#include "game/board/KingSightCone.h"

namespace game::models {
namespace {

using engine::Color;
using engine::Mat4;
using engine::MeshBuilder;
using engine::Quat;
using engine::Vec3;

// A small fixed wobble so shores and rocks look hand-made yet every build is the same.
float Wobble(float angle, float seed) {
    return engine::Sin(angle * 3 + seed) * 0.5f + engine::Sin(angle * 7 + seed * 2.3f) * 0.3f +
           engine::Sin(angle * 13 + seed * 0.7f) * 0.2f;
}

// A point of a wobbly outline of radius r.
Vec3 Outline(float angle, float r, float y, float wobble, float seed) {
    const float w = 1 + wobble * Wobble(angle, seed);
    return {engine::Cos(angle) * r * w, y, engine::Sin(angle) * r * w};
}

float SegmentAngle(int i, int segments) {
    return 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
}

// A ring band between two wobbly outlines, from (r0, y0) out to (r1, y1). A band's inner wobble
// is the outer wobble of the band inside it, so that the two meet without a crack.
void Band(MeshBuilder& b, int segments, float r0, float y0, float wobble0, float r1, float y1, float wobble1,
          float seed, Color colour) {
    b.SetColor(colour);
    for (int i = 0; i < segments; ++i) {
        const float a0 = SegmentAngle(i, segments), a1 = SegmentAngle(i + 1, segments);
        const Vec3 p00 = Outline(a0, r0, y0, wobble0, seed), p01 = Outline(a1, r0, y0, wobble0, seed);
        const Vec3 p10 = Outline(a0, r1, y1, wobble1, seed), p11 = Outline(a1, r1, y1, wobble1, seed);
        const float am = (a0 + a1) * 0.5f;
        // Outward and up: the bands slope down away from the centre.
        const Vec3 out =
            Vec3{engine::Cos(am) * (y0 - y1), std::fabs(r1 - r0) + 0.001f, engine::Sin(am) * (y0 - y1)};
        b.Quad(p00, p01, p11, p10, out.SqrLength() > 0 ? out : Vec3{0, 1, 0});
    }
}

}  // namespace

std::shared_ptr<engine::Mesh> BuildHexCellMesh() {
    MeshBuilder b("HexCell");
    b.SetColor(Palette::CellSide);
    b.Frustum(6, 0.9f, 0.9f, -0.35f, -0.06f, 90);
    b.SetColor(Palette::Cell);
    b.Frustum(6, 0.9f, 0.84f, -0.06f, 0.0f, 90, false);
    return b.Take();
}

std::shared_ptr<engine::Mesh> BuildBoardSocketsMesh(const std::vector<Vec3>& cells) {
    MeshBuilder b("BoardSockets");
    // Between the plateau's stone and the cells' top, a shade lighter on the bevel; the top stays
    // under a cell's top (y 0), so a risen cell hides its socket.
    for (const Vec3& c : cells) {
        b.Push(Mat4::TRS({c.x, 0, c.z}, Quat::Identity(), Vec3::One()));
        b.SetColor(Color::Lerp(Palette::DarkStone, Palette::CellSide, 0.55f));
        b.Frustum(6, 0.86f, 0.8f, -0.012f, -0.006f, 90);
        b.SetColor(Color::Lerp(Palette::DarkStone, Palette::Cell, 0.5f));
        b.Frustum(6, 0.8f, 0.8f, -0.006f, -0.005f, 90, false);
        b.Pop();
    }
    return b.Take();
}

std::shared_ptr<engine::Mesh> BuildIslandMesh() {
    MeshBuilder b("Island");
    const int n = 40;
    // The stone plateau under the board first, so the depth test spares the grass it covers; then
    // the grass top, cliffs, the beach and its wet edge.
    b.SetColor(Palette::DarkStone);
    b.Frustum(6, 4.35f, 4.3f, -0.1f, -0.01f, 0);
    b.SetColor(Palette::Grass);
    std::vector<Vec3> grass;
    for (int i = 0; i < n; ++i)
        grass.push_back(Outline(SegmentAngle(i, n), kIslandRadius - 1.4f, -0.02f, 0.02f, 1.0f));
    b.Polygon(grass, {0, 1, 0});
    Band(b, n, kIslandRadius - 1.4f, -0.02f, 0.02f, kIslandRadius - 0.6f, -0.08f, 0.02f, 1.0f,
         Palette::GrassDark);
    Band(b, n, kIslandRadius - 0.6f, -0.08f, 0.02f, kIslandRadius - 0.3f, -0.55f, 0.03f, 1.0f,
         Palette::Cliff);
    Band(b, n, kIslandRadius - 0.3f, -0.55f, 0.03f, kIslandRadius + 0.5f, -0.95f, 0.04f, 1.0f, Palette::Sand);
    Band(b, n, kIslandRadius + 0.5f, -0.95f, 0.04f, kIslandRadius + 1.0f,
         -(kGroundHeight - kSeaHeight) - 0.08f, 0.05f, 1.0f, Palette::Sand);
    // Rocks and tufts on the grass ring, where no unit stands still for long.
    for (int i = 0; i < 14; ++i) {
        const float a = static_cast<float>(i) * 2.39996f;
        const float r = 4.6f + 1.4f * (0.5f + 0.5f * engine::Sin(static_cast<float>(i) * 1.7f));
        b.Push(Mat4::TRS({engine::Cos(a) * r, -0.02f, engine::Sin(a) * r},
                         Quat::Euler(0, static_cast<float>(i) * 37, 0),
                         Vec3::One() * (0.6f + 0.4f * std::fabs(engine::Sin(static_cast<float>(i))))));
        if (i % 3 == 0) {
            b.SetColor(Palette::DarkStone);
            b.Frustum(5, 0.22f, 0.1f, 0, 0.18f);
        } else {
            b.SetColor(Palette::GrassDark);
            b.Frustum(3, 0.12f, 0.0f, 0, 0.2f);
        }
        b.Pop();
    }
    return b.Take();
}

std::shared_ptr<engine::Mesh> BuildSeaMesh() {
    MeshBuilder b("Sea");
    // A ring only: inside kSeaInnerRadius the island's shore lies above the water everywhere, so a
    // disc there would be shaded and then hidden, and the open sea beyond is the camera's
    // background colour. Flat rings meeting edge to edge (no wobble: overlapping coplanar faces
    // would flicker).
    b.SetColor(Palette::Shallows);
    b.Ring(40, kSeaInnerRadius, kIslandRadius + 2.2f, 0.0f);
    Band(b, 40, kIslandRadius + 2.2f, 0.0f, 0.0f, kIslandRadius + 4.0f, 0.0f, 0.0f, 0.0f,
         Color::Lerp(Palette::Shallows, Palette::Sea, 0.5f));
    return b.Take();
}

std::shared_ptr<engine::Mesh> BuildSightConeMesh(float angleDeg, float width, float length) {
    auto mesh = std::make_shared<engine::Mesh>("SightCone");
    KingSightCone::BuildVisibleMesh(*mesh, angleDeg, width, length);
    mesh->normals.assign(mesh->vertices.size(), Vec3::Up());
    // Bright at the king, fading towards the far end.
    mesh->colors.clear();
    for (const Vec3& v : mesh->vertices) {
        Color c = Palette::Sight;
        if (v.z > 0.01f) c.a *= 0.45f;
        mesh->colors.push_back(engine::Color32::From(c));
    }
    mesh->MarkChanged();
    return mesh;
}

namespace {
float BoatScale(bool large) {
    return large ? 0.95f : 0.7f;
}
}  // namespace

float BoatDeckHeight(bool large) {
    return 0.12f * BoatScale(large);
}

std::shared_ptr<engine::Mesh> BuildBoatMesh(Side side, bool large) {
    MeshBuilder b(std::string(large ? "BoatLarge" : "Boat") +
                  (side == Side::Player ? "/Player" : "/Opponent"));
    const float s = BoatScale(large);
    b.Push(Mat4::Scale({s, s, s}));
    // Hull: a wooden tub narrowing to bow and stern.
    b.SetColor(Palette::DarkWood);
    b.Push(Mat4::Scale({1.0f, 1.0f, 1.9f}));
    b.Frustum(8, 0.5f, 0.75f, -0.35f, 0.12f, 22.5f);
    b.Pop();
    b.SetColor(Palette::Wood);
    b.Push(Mat4::Scale({1.0f, 1.0f, 1.9f}));
    b.Ring(8, 0.66f, 0.78f, 0.13f, 22.5f);
    b.Pop();
    b.SetColor(Palette::TeamDark(side));
    b.Push(Mat4::Scale({1.0f, 1.0f, 1.9f}));
    b.Frustum(8, 0.77f, 0.77f, 0.02f, 0.1f, 22.5f, false);
    b.Pop();
    b.SetColor(Palette::Wood);
    b.Box({0, 0.1f, 0}, {1.1f, 0.04f, 2.4f});
    // Mast and sail in the side's colour, a shield row along large hulls.
    b.SetColor(Palette::DarkWood);
    b.Box({0, 0.85f, -0.15f}, {0.07f, 1.5f, 0.07f});
    b.Box({0, 1.45f, -0.15f}, {1.1f, 0.05f, 0.05f});
    b.SetColor(Palette::Team(side));
    b.Quad({-0.52f, 1.43f, -0.1f}, {0.52f, 1.43f, -0.1f}, {0.46f, 0.55f, 0.0f}, {-0.46f, 0.55f, 0.0f},
           {0, 0, 1});
    b.Quad({-0.52f, 1.43f, -0.12f}, {0.52f, 1.43f, -0.12f}, {0.46f, 0.55f, -0.02f}, {-0.46f, 0.55f, -0.02f},
           {0, 0, -1});
    b.SetColor(Palette::Cloth);
    b.Box({0, 1.0f, 0.0f}, {0.2f, 0.2f, 0.02f});
    if (large) {
        for (int i = -2; i <= 2; ++i)
            for (int sideSign = -1; sideSign <= 1; sideSign += 2) {
                b.SetColor(i % 2 == 0 ? Palette::Team(side) : Palette::Cloth);
                b.Push(Mat4::Translate(
                           {0.74f * static_cast<float>(sideSign), 0.08f, 0.32f * static_cast<float>(i)}) *
                       Mat4::Rotate(Quat::Euler(0, 0, 90)));
                b.Frustum(6, 0.12f, 0.12f, -0.02f, 0.02f);
                b.Pop();
            }
    }
    // Prow and its figure.
    b.SetColor(Palette::DarkWood);
    b.Push(Mat4::Translate({0, 0.15f, 1.35f}) * Mat4::Rotate(Quat::Euler(-35, 0, 0)));
    b.Frustum(4, 0.09f, 0.03f, 0, 0.5f, 45);
    b.Pop();
    b.Pop();
    return b.Take();
}

std::shared_ptr<engine::Mesh> BuildProjectileMesh(ProjectileKind kind) {
    MeshBuilder b;
    switch (kind) {
        case ProjectileKind::Arrow:
        case ProjectileKind::Bolt: {
            const bool bolt = kind == ProjectileKind::Bolt;
            b.mesh().name = bolt ? "Bolt" : "Arrow";
            const float len = bolt ? 0.5f : 0.6f, thick = bolt ? 0.05f : 0.03f;
            b.SetColor(Palette::Wood);
            b.Box({0, 0, 0}, {thick, thick, len});
            b.SetColor(Palette::Iron);
            b.Push(Mat4::Translate({0, 0, len * 0.5f}) * Mat4::Rotate(Quat::Euler(90, 0, 0)));
            b.Frustum(4, thick * 1.6f, 0, 0, 0.1f, 45);
            b.Pop();
            b.SetColor(Palette::Cloth);
            b.TwoSided({{0, 0, -len * 0.5f}, {0, 0.07f, -len * 0.5f + 0.04f}, {0, 0, -len * 0.5f + 0.15f}},
                       {1, 0, 0});
            break;
        }
        case ProjectileKind::Axe: {
            b.mesh().name = "Axe";
            b.SetColor(Palette::Wood);
            b.Box({0, 0, 0}, {0.04f, 0.04f, 0.36f});
            b.SetColor(Palette::Iron);
            b.TwoSided({{0, 0.0f, 0.07f}, {0, 0.14f, 0.03f}, {0, 0.17f, 0.19f}, {0, 0.0f, 0.19f}}, {1, 0, 0});
            break;
        }
        case ProjectileKind::Stone:
            b.mesh().name = "Stone";
            b.SetColor(Palette::DarkStone);
            b.Sphere({0, 0, 0}, 0.22f, 6, 4);
            break;
    }
    return b.Take();
}

}  // namespace game::models
