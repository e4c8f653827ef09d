/*
 * Builds a small mesh for a card name by looking the name up in a table of drawing functions and
 * running the match on a fresh MeshBuilder. The builder is all that the drawing functions share:
 * each sets a colour before the shapes that use it, and closes every Push with a Pop so that the
 * transform is as it was when the next part is drawn. Reused pieces such as the sword and the
 * figure are drawn around the origin and placed by the transform their caller has pushed.
 */
#include "game/art/SymbolModels.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/math/Transcendental.h"
#include "engine/render/MeshBuilder.h"
#include "game/models/Palette.h"

namespace game::art {
namespace {

using engine::Color;
using engine::Mat4;
using engine::MeshBuilder;
using engine::Quat;
using engine::Vec3;
using models::Palette;
using models::Side;

constexpr Color kBlood{0.78f, 0.08f, 0.1f};
constexpr Color kMagic{0.62f, 0.36f, 0.85f};

// The slab runs from -0.12 up to 0, so height 0 in every scene is the top of the cell.
void HexBase(MeshBuilder& b) {
    b.SetColor(Palette::Cell);
    b.Frustum(6, 0.8f, 0.8f, -0.12f, 0, 30);
}

// The guard lies at the origin with the grip below it, so a rotation pushed by the caller turns
// the sword about its guard. The blade's box is centred at 0.55 and 1.0 high, so it ends at 1.05,
// where the point starts.
void Sword(MeshBuilder& b, Color blade) {
    b.SetColor(Palette::DarkWood);
    b.Frustum(6, 0.05f, 0.05f, -0.3f, 0);
    b.SetColor(Palette::Gold);
    b.Sphere({0, -0.34f, 0}, 0.07f, 6, 4);
    b.Box({0, 0.02f, 0}, {0.36f, 0.06f, 0.08f});
    b.SetColor(blade);
    b.Box({0, 0.55f, 0}, {0.12f, 1.0f, 0.03f});
    // Four sides turned by 45 degrees give a square in line with the blade; its side is 0.085 x
    // 1.414 = 0.12, the blade's width.
    b.Frustum(4, 0.085f, 0, 1.05f, 1.25f, 45);
}

// The cone takes only the height from `at`, so callers pass zero and place the drop with a pushed
// translation. For r = 0.14 the cone runs from 0.028 to 0.308, its foot sunk into the sphere so
// that no gap shows.
void Drop(MeshBuilder& b, Vec3 at, float r) {
    b.SetColor(kBlood);
    b.Sphere(at, r, 8, 5);
    b.Frustum(8, r * 0.95f, 0, at.y + r * 0.2f, at.y + r * 2.2f);
}

void BloodLust(MeshBuilder& b) {
    b.Push(Mat4::Rotate(Quat::Euler(0, 0, -20)));
    Sword(b, Palette::Iron);
    b.SetColor(kBlood);
    // A little wider than the blade (0.125 against 0.12) and 0.02 further forward, so that its
    // faces do not coincide with the blade's.
    b.Box({0, 0.75f, -0.02f}, {0.125f, 0.5f, 0.03f});
    b.Pop();
    b.Push(Mat4::Translate({0.45f, 0.1f, -0.1f}));
    Drop(b, {0, 0, 0}, 0.14f);
    b.Pop();
    b.Push(Mat4::Translate({0.6f, 0.6f, 0}));
    Drop(b, {0, 0, 0}, 0.09f);
    b.Pop();
}

void EagleEye(MeshBuilder& b) {
    // A target struck in the middle.
    b.Push(Mat4::Translate({0, 0.6f, 0}) * Mat4::Rotate(Quat::Euler(-90, 0, 0)));
    // The turn of -90 degrees about x sends local up to -z, towards the viewer. Each disc is 0.17
    // smaller and 0.03 further forward than the last, with radii 0.7, 0.53, 0.36 and 0.19, so the
    // bigger ones show as rings without any holes being cut.
    const Color rings[] = {Palette::Cloth, kBlood, Palette::Cloth, kBlood};
    for (int i = 0; i < 4; ++i) {
        b.SetColor(rings[i]);
        const float r = 0.7f - 0.17f * static_cast<float>(i);
        b.Frustum(16, r, r, 0.03f * static_cast<float>(i), 0.03f * static_cast<float>(i) + 0.06f, 0, i == 0);
    }
    b.Pop();
    b.Push(Mat4::Translate({0, 0.6f, -0.12f}) * Mat4::Rotate(Quat::Euler(-70, 25, 0)));
    b.SetColor(Palette::Wood);
    b.Frustum(5, 0.03f, 0.03f, -0.9f, 0);
    b.SetColor(Palette::Cloth);
    b.TwoSided({{0, -0.9f, 0}, {0, -0.65f, 0}, {0.12f, -0.95f, 0}}, {0, 0, 1});
    b.TwoSided({{0, -0.9f, 0}, {0, -0.65f, 0}, {-0.12f, -0.95f, 0}}, {0, 0, 1});
    b.Pop();
    b.SetColor(Palette::Wood);
    b.Box({0, 0.05f, 0.05f}, {0.12f, 0.1f, 0.12f});
}

void Rampage(MeshBuilder& b) {
    // A whirl of blades around a crown.
    b.SetColor(Palette::Gold);
    b.Frustum(8, 0.26f, 0.28f, 0.2f, 0.42f, 22.5f);
    for (int i = 0; i < 5; ++i) {
        // Steps of 72 degrees spread the five points evenly over the full circle.
        const float a = static_cast<float>(i) * 72.0f * engine::kDeg2Rad;
        b.Push(Mat4::Translate({engine::Cos(a) * 0.22f, 0.42f, engine::Sin(a) * 0.22f}));
        b.Frustum(4, 0.06f, 0, 0, 0.16f);
        b.Pop();
    }
    for (int i = 0; i < 3; ++i) {
        b.Push(Mat4::Rotate(Quat::Euler(0, 120.0f * static_cast<float>(i), 0)));
        b.SetColor(i % 2 ? Color{0.95f, 0.55f, 0.15f} : kBlood);
        // Each strip is five quads that climb and move outwards as the angle grows. For k = 0 the
        // angle runs from 0 to 0.38, the radius from 0.45 to 0.52 and the height from 0.05 to
        // 0.17; k = 1 starts at angle 0.35, so neighbours overlap by 0.03 radians.
        for (int k = 0; k < 5; ++k) {
            const float t = static_cast<float>(k);
            const float a0 = t * 0.35f, a1 = a0 + 0.38f, r0 = 0.45f + 0.07f * t, r1 = r0 + 0.07f;
            const float y0 = 0.05f + 0.12f * t, y1 = y0 + 0.12f;
            b.TwoSided({{engine::Cos(a0) * r0, y0, engine::Sin(a0) * r0},
                        {engine::Cos(a1) * r1, y1, engine::Sin(a1) * r1},
                        {engine::Cos(a1) * r1, y1 + 0.12f, engine::Sin(a1) * r1},
                        {engine::Cos(a0) * r0, y0 + 0.12f, engine::Sin(a0) * r0}},
                       {engine::Cos(a0), 0, engine::Sin(a0)});
        }
        b.Pop();
    }
    b.SetColor(Palette::Iron);
    b.Push(Mat4::Translate({0.62f, 0.7f, 0}) * Mat4::Rotate(Quat::Euler(0, 0, -35)));
    b.Box({0, 0, 0}, {0.08f, 0.5f, 0.03f});
    b.Pop();
}

// Body and hat take only the height from `at`, while the head takes all of it. Callers therefore
// pass zero and move the whole figure with a pushed transform, which keeps the parts in line.
void Figure(MeshBuilder& b, Vec3 at) {
    b.SetColor(Palette::Team(Side::Player));
    b.Frustum(6, 0.17f, 0.11f, at.y, at.y + 0.42f, 0);
    b.SetColor(Palette::Skin);
    b.Sphere(at + Vec3{0, 0.52f, 0}, 0.11f, 7, 5);
    b.SetColor(Palette::Straw);
    b.Frustum(8, 0.17f, 0.02f, at.y + 0.58f, at.y + 0.68f);
}

void Recruit(MeshBuilder& b) {
    for (float x : {-0.32f, 0.32f}) {
        b.Push(Mat4::Translate({x, 0, 0.05f}));
        Figure(b, {0, 0, 0});
        b.Pop();
    }
    b.SetColor(Palette::Gold);
    // Two bars with width and height swapped cross at height 1 and make a plus sign.
    b.Box({0, 1.0f, 0}, {0.44f, 0.14f, 0.1f});
    b.Box({0, 1.0f, 0}, {0.14f, 0.44f, 0.1f});
}

void Recycle(MeshBuilder& b) {
    // A hammer over the rubble of a building.
    b.SetColor(Palette::DarkStone);
    b.Box({-0.25f, 0.08f, 0.05f}, {0.26f, 0.16f, 0.22f});
    b.SetColor(Palette::Stone);
    b.Box({0.2f, 0.07f, -0.1f}, {0.22f, 0.14f, 0.2f});
    b.SetColor(Palette::Roof);
    b.Push(Mat4::Translate({0.05f, 0.2f, 0.1f}) * Mat4::Rotate(Quat::Euler(0, 30, 20)));
    b.Frustum(4, 0.2f, 0, 0, 0.18f, 45);
    b.Pop();
    // Handle and head share one transform and lean as one piece. The handle ends at 0.725 and the
    // head starts at 0.68, so they overlap.
    b.Push(Mat4::Translate({0.05f, 0.45f, 0}) * Mat4::Rotate(Quat::Euler(0, 0, 35)));
    b.SetColor(Palette::Wood);
    b.Box({0, 0.35f, 0}, {0.08f, 0.75f, 0.08f});
    b.SetColor(Palette::Iron);
    b.Box({0, 0.78f, 0}, {0.42f, 0.2f, 0.2f});
    b.Pop();
    b.SetColor(Palette::Gold);
    for (int i = 0; i < 3; ++i) {
        // The angles are 90, 210 and 330 degrees: one gold piece on top at height 0.75 + 0.45 =
        // 1.2, and one on each side at 0.75 - 0.225 = 0.525.
        const float a = (90.0f + 120.0f * static_cast<float>(i)) * engine::kDeg2Rad;
        b.Push(Mat4::Translate({engine::Cos(a) * 0.62f, 0.75f + engine::Sin(a) * 0.45f, 0}));
        b.Frustum(4, 0.08f, 0, 0, 0.16f, 45);
        b.Pop();
    }
}

void Upgrade(MeshBuilder& b) {
    // A golden arrow rising from a cell.
    b.SetColor(Palette::Gold);
    b.Box({0, 0.5f, 0}, {0.26f, 0.6f, 0.14f});
    // The shaft is centred at 0.5 and 0.6 high, so it ends at 0.8, exactly where the head begins.
    b.Push(Mat4::Translate({0, 0.8f, 0}));
    b.Frustum(4, 0.48f, 0, 0, 0.5f, 45);
    b.Pop();
}

void Heart(MeshBuilder& b) {
    // Two lobes and a point, standing.
    b.SetColor(kBlood);
    b.Sphere({-0.2f, 0.75f, 0}, 0.27f, 8, 6);
    b.Sphere({0.2f, 0.75f, 0}, 0.27f, 8, 6);
    // The half turn about x makes the cone point down, from 0.72 to a tip at 0.12.
    b.Push(Mat4::Translate({0, 0.72f, 0}) * Mat4::Rotate(Quat::Euler(180, 0, 0)));
    b.Frustum(8, 0.42f, 0, 0, 0.6f, 22.5f);
    b.Pop();
    b.SetColor(Color{1, 0.6f, 0.6f});
    b.Sphere({-0.24f, 0.86f, -0.18f}, 0.07f, 6, 4);
}

void SwiftBlade(MeshBuilder& b) {
    b.Push(Mat4::Translate({0.1f, 0.15f, 0}) * Mat4::Rotate(Quat::Euler(0, 0, -35)));
    Sword(b, Palette::Iron);
    b.Pop();
    // Streaks behind the blade.
    b.SetColor(Palette::Cloth);
    for (int i = 0; i < 3; ++i) {
        const float y = 0.55f + 0.22f * static_cast<float>(i), x = -0.55f + 0.08f * static_cast<float>(i);
        b.Box({x, y, 0.05f}, {0.42f - 0.1f * static_cast<float>(i), 0.05f, 0.02f});
    }
}

void Die(MeshBuilder& b, Vec3 at, float s, float yaw) {
    b.Push(Mat4::Translate(at) * Mat4::Rotate(Quat::Euler(0, yaw, 0)));
    b.SetColor(Palette::Cloth);
    b.Box({0, s * 0.5f, 0}, {s, s, s});
    b.SetColor(kBlood);
    // Pips on the faces the camera sees.
    b.Box({0, s * 1.001f, 0}, {s * 0.18f, 0.01f, s * 0.18f});
    // The front face lies at -s * 0.5; centring the pips at -s * 0.505 makes them stand out from
    // it, where a pip level with the face would not show cleanly.
    b.Box({-s * 0.25f, s * 0.75f, -s * 0.505f}, {s * 0.16f, s * 0.16f, 0.01f});
    b.Box({s * 0.25f, s * 0.25f, -s * 0.505f}, {s * 0.16f, s * 0.16f, 0.01f});
    b.Pop();
}

void Reroll(MeshBuilder& b) {
    Die(b, {-0.3f, 0, 0.05f}, 0.5f, 20);
    Die(b, {0.32f, 0, -0.15f}, 0.42f, -25);
}

void CardStack(MeshBuilder& b) {
    for (int i = 0; i < 3; ++i) {
        // The cards fan out at 15, 0 and -15 degrees while x goes from -0.25 to 0.25. Each lies
        // 0.03 nearer the viewer than the one before, a card's thickness, so the gold one is in
        // front.
        const float t = static_cast<float>(i);
        b.Push(Mat4::Translate({-0.25f + 0.25f * t, 0.02f, 0}) *
               Mat4::Rotate(Quat::Euler(0, 0, 15 - 15 * t)));
        b.SetColor(i == 2 ? Palette::Gold : Palette::Cloth);
        b.Box({0, 0.55f, -0.03f * t}, {0.5f, 0.75f, 0.03f});
        b.SetColor(i == 2 ? Palette::Roof : Palette::Team(Side::Player));
        b.Box({0, 0.55f, -0.03f * t - 0.02f}, {0.38f, 0.6f, 0.01f});
        b.Pop();
    }
}

void Echo(MeshBuilder& b) {
    // A drum struck twice: two rings of sound around it.
    b.SetColor(Palette::Wood);
    b.Frustum(10, 0.32f, 0.32f, 0, 0.45f, 18);
    b.SetColor(Palette::Cloth);
    b.Frustum(10, 0.3f, 0.3f, 0.45f, 0.47f, 18, false);
    b.SetColor(Palette::Gold);
    for (int i = 0; i < 2; ++i) {
        const float r = 0.55f + 0.2f * static_cast<float>(i);
        b.Ring(16, r, r + 0.06f, 0.6f + 0.12f * static_cast<float>(i));
    }
}

void Hourglass(MeshBuilder& b) {
    b.SetColor(Palette::Wood);
    b.Frustum(6, 0.34f, 0.34f, 0, 0.08f, 30);
    b.Frustum(6, 0.34f, 0.34f, 1.0f, 1.08f, 30);
    b.SetColor(Color{0.75f, 0.9f, 0.95f});
    // The two glass cones meet at height 0.54 with the same radius of 0.04, which forms the neck.
    b.Frustum(8, 0.26f, 0.04f, 0.08f, 0.54f, 22.5f, false);
    b.Frustum(8, 0.04f, 0.26f, 0.54f, 1.0f, 22.5f, false);
    b.SetColor(Palette::Sand);
    b.Frustum(8, 0.2f, 0.03f, 0.09f, 0.34f, 22.5f, false);
    b.Frustum(8, 0.12f, 0.03f, 0.62f, 0.75f, 22.5f);
}

void Rune(MeshBuilder& b) {
    b.SetColor(Palette::DarkStone);
    b.Frustum(6, 0.35f, 0.28f, 0.05f, 0.9f, 30);
    b.SetColor(kMagic);
    b.Box({0, 0.5f, -0.3f}, {0.08f, 0.4f, 0.04f});
}

}  // namespace

std::shared_ptr<engine::Mesh> BuildSymbolMesh(std::string_view name, bool onCell) {
    using Build = void (*)(MeshBuilder&);
    // Several names may share one drawing. The views point at string literals, so they stay valid
    // for as long as the table does.
    static const std::pair<std::string_view, Build> scenes[] = {
        {"BloodLust", BloodLust},
        {"EagleEye", EagleEye},
        {"Rampage", Rampage},
        {"Recruit", Recruit},
        {"Recycle", Recycle},
        {"Upgrade", Upgrade},
        {"Common_ExtraUnitOnAddTileCard", Recruit},
        {"Common_KingAttackSpeed", SwiftBlade},
        {"Common_KingHP", Heart},
        {"Common_KingSpinSpeed", Rampage},
        {"Common_RerollCardSelect", Reroll},
        {"Common_StartBonusCard", CardStack},
        {"Common_TileTriggerTwice", Echo},
        {"Common_TriggerTileProgress", Hourglass},
    };
    MeshBuilder b("Symbol/" + std::string(name));
    // Rune stays chosen unless a name matches exactly, case and prefix included: "KingHP" without
    // "Common_" gives the rune stone.
    Build build = Rune;
    for (const auto& [scene, f] : scenes)
        if (scene == name) build = f;
    if (onCell) HexBase(b);
    build(b);
    return b.Take();
}

}  // namespace game::art
