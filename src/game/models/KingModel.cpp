/*
 * Builds the king as a rest mesh plus one full mesh per pose, which the shader blends by weight.
 * BuildKingMesh runs BuildKing once with an empty Stance and once for each pose's Stance, then
 * stores the results as poses of the rest mesh. A Stance changes only transforms and the cape's
 * corners, while the figure decides which parts exist, so all these builds emit the same parts in
 * the same order. Keep it so: a part added for one pose only would break the match between
 * vertices.
 */
#include "game/models/KingModel.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/math/Transcendental.h"
#include "engine/render/MeshBuilder.h"
#include "game/models/Joints.h"

namespace game::models {
namespace {

using engine::Color;
using engine::Mat4;
using engine::MeshBuilder;
using engine::Quat;
using engine::Vec3;

// How far each part of the figure is moved; degrees and metres before the figure's scale.
struct Stance {
    // All zeros is the rest stance, so StanceOf sets just the fields that differ from it.
    float fall = 0;     // over the right side, about the pedestal's edge
    float lean = 0;     // upper body forward
    // Squat and breath both act on the height: Rage gives 1 - 0.1 = 0.9 of it, Breathe gives 1.05.
    float squat = 0;    // body height given up, as a share
    float breath = 0;   // chest out and up, as a share
    // Added after the turn about the fist, in the leaning body's own axes, so a leaning pose
    // carries the arm with it.
    Vec3 arm;           // the sceptre hand moved
    float armTilt = 0;  // sceptre top forward
    float armOut = 0;   // sceptre top out to the right
    float cape = 0;     // the cape's hem blown back
};

// In the order of KingPose, whose values index this table. A new pose needs an enumerator, a
// higher count, a name here and a case in StanceOf; a count raised without a name leaves a null
// entry that KingPoseNamed cannot compare.
constexpr std::array<const char*, kKingPoseCount> kPoseNames = {"Raise", "Breathe", "Rage", "Fallen",
                                                                "Swing"};

// A pose without a case here would come back as the rest stance, so its weight would move nothing.
Stance StanceOf(KingPose pose) {
    Stance s;
    switch (pose) {
        case KingPose::Raise:
            s.arm = {0.08f, 0.55f, -0.02f};
            s.armTilt = -10;
            s.armOut = 25;
            s.breath = 0.03f;
            break;
        case KingPose::Breathe:
            s.breath = 0.05f;
            s.cape = 0.03f;
            break;
        case KingPose::Rage:
            s.lean = 16;
            s.squat = 0.1f;
            s.arm = {0.2f, 0.3f, 0.02f};
            s.armOut = 55;
            s.cape = 0.22f;
            break;
        case KingPose::Fallen:
            s.fall = 82;
            break;
        case KingPose::Swing:
            s.lean = 12;
            s.arm = {0, 0.06f, 0.18f};
            s.armTilt = 85;
            s.cape = 0.08f;
            break;
    }
    return s;
}

using Figure = KingFigure;

void BuildHead(MeshBuilder& b, const Figure& f) {
    b.SetColor(f.skin);
    b.Sphere({0, 1.02f, 0}, 0.15f, 8, 6);
    if (f.longHair) {
        // Hair down the back to the shoulders.
        b.SetColor(f.hair);
        // Centred behind the head, so the hair does not cover the face at +z.
        b.Box({0, 0.93f, -0.08f}, {0.26f, 0.3f, 0.1f});
    }
    if (f.beard) {
        b.SetColor(f.hair);
        // The cone is built pointing up, then turned over so that its tip hangs from y = 0.96 down
        // to 0.80.
        b.Push(Mat4::Translate({0, 0.96f, 0.08f}) * Mat4::Rotate(Quat::Euler(180, 0, 0)));
        b.Frustum(5, 0.09f, 0.0f, 0, 0.16f);
        b.Pop();
    }
    switch (f.headwear) {
        case Figure::Headwear::Crown:
            b.SetColor(f.hair);
            // A ring of hair shows below the gold, which starts where this ends, at 1.1. The 22.5
            // degrees are half of one side of an eight-sided ring.
            b.Frustum(8, 0.155f, 0.15f, 1.06f, 1.1f, 22.5f);
            b.SetColor(Palette::Gold);
            b.Frustum(8, 0.15f, 0.16f, 1.1f, 1.2f, 22.5f);
            for (int i = 0; i < 6; ++i) {
                const float a = static_cast<float>(i) * 60.0f * engine::kDeg2Rad;
                // Six spikes, 60 degrees apart, stand on the crown's top edge at 1.2; their radius
                // of 0.13 keeps them inside its 0.16 rim.
                b.Push(Mat4::Translate({engine::Cos(a) * 0.13f, 1.2f, engine::Sin(a) * 0.13f}));
                b.Frustum(4, 0.035f, 0, 0, 0.09f);
                b.Pop();
            }
            b.SetColor(Color{0.85f, 0.1f, 0.2f});
            b.Box({0, 1.15f, 0.155f}, {0.04f, 0.04f, 0.02f});
            break;
        case Figure::Headwear::Hood:
            // A hood over the back of the head, its point falling behind, and a thin circlet.
            b.SetColor(Palette::Shade(f.clothing, 0.8f));
            // Set back so the face stays clear: at its widest the hood reaches z = -0.045 + 0.168
            // = 0.123, short of the head's 0.15.
            b.Sphere({0, 1.05f, -0.045f}, 0.168f, 8, 6);
            // Turning by -120 degrees sends the cone backwards and down, its tip ending near y =
            // 1.02, z = -0.31.
            b.Push(Mat4::Translate({0, 1.12f, -0.14f}) * Mat4::Rotate(Quat::Euler(-120, 0, 0)));
            b.Frustum(5, 0.07f, 0, 0, 0.2f);
            b.Pop();
            b.SetColor(Palette::Gold);
            b.Frustum(8, 0.158f, 0.158f, 1.1f, 1.13f, 22.5f, false);
            b.SetColor(Color{0.3f, 0.85f, 0.45f});
            b.Box({0, 1.115f, 0.16f}, {0.035f, 0.035f, 0.02f});
            break;
        case Figure::Headwear::BearPelt:
            // The bear's head worn as a hat: crown, ears and snout over the brow.
            b.SetColor(Palette::Fur);
            b.Sphere({0, 1.13f, -0.01f}, 0.17f, 8, 5);
            b.Sphere({-0.12f, 1.27f, -0.02f}, 0.05f, 6, 4);
            b.Sphere({0.12f, 1.27f, -0.02f}, 0.05f, 6, 4);
            b.Box({0, 1.16f, 0.15f}, {0.13f, 0.09f, 0.12f});
            b.SetColor(Palette::DarkWood);
            // The nose reaches z = 0.225, just past the snout's front at 0.21; at the same depth
            // it would flicker against it.
            b.Box({0, 1.18f, 0.215f}, {0.05f, 0.04f, 0.02f});
            b.SetColor(Palette::Cloth);
            // The teeth reach down to 1.09, below the snout's underside at 1.115, or they would be
            // hidden inside it.
            b.Box({-0.045f, 1.11f, 0.2f}, {0.02f, 0.04f, 0.02f});
            b.Box({0.045f, 1.11f, 0.2f}, {0.02f, 0.04f, 0.02f});
            break;
        case Figure::Headwear::WingedHelm:
            b.SetColor(Palette::Iron);
            b.Frustum(8, 0.162f, 0.1f, 1.05f, 1.19f, 22.5f);
            b.Frustum(8, 0.1f, 0, 1.19f, 1.25f, 22.5f);
            b.SetColor(Palette::Gold);
            b.Frustum(8, 0.166f, 0.166f, 1.05f, 1.08f, 22.5f, false);
            b.SetColor(Palette::Cloth);
            // The sign of side mirrors one wing onto the other; a change to the outline applies to
            // both.
            for (float side : {-1.0f, 1.0f})
                b.TwoSided({{side * 0.15f, 1.08f, 0},
                            {side * 0.15f, 1.16f, 0},
                            {side * 0.3f, 1.34f, -0.08f},
                            {side * 0.24f, 1.14f, -0.06f}},
                           {1, 0, 0});
            break;
    }
}

// The weapon in the right fist, held upright along +y from the fist (at the origin here).
void BuildWeapon(MeshBuilder& b, const Figure& f) {
    switch (f.weapon) {
        case Figure::Weapon::Sceptre:
            b.SetColor(Palette::Gold);
            b.Frustum(6, 0.025f, 0.025f, -0.3f, 0.35f);
            b.Sphere({0, 0.4f, 0}, 0.06f, 6, 4);
            break;
        case Figure::Weapon::Sword:
            b.SetColor(Palette::DarkWood);
            b.Frustum(6, 0.025f, 0.025f, -0.1f, 0.06f);
            b.SetColor(Palette::Gold);
            b.Box({0, 0.07f, 0}, {0.16f, 0.03f, 0.04f});
            b.SetColor(Palette::Iron);
            // The blade spans 0.09 to 0.55, and the tip below takes over at exactly that height.
            // Change the two together.
            b.Box({0, 0.32f, 0}, {0.06f, 0.46f, 0.015f});
            b.Frustum(4, 0.04f, 0, 0.55f, 0.62f, 45);
            break;
        case Figure::Weapon::Bow: {
            // A bow bent away from the body, its string straight.
            b.SetColor(Palette::Wood);
            constexpr int kPieces = 6;
            for (int i = 0; i < kPieces; ++i) {
                // t runs from -1 at the lower end to 1 at the upper. The curve is y = 0.4t, z =
                // 0.12(1 - t * t), so both ends come back to z = 0, where the string of length 0.8
                // meets them.
                const float t0 = -1 + 2 * static_cast<float>(i) / kPieces;
                const float t1 = -1 + 2 * static_cast<float>(i + 1) / kPieces;
                const Vec3 a{0, t0 * 0.4f, 0.12f * (1 - t0 * t0)}, c{0, t1 * 0.4f, 0.12f * (1 - t1 * t1)};
                // The boxes stay upright instead of following the slope. Taking the slanted length
                // makes them overlap: the first piece rises 0.133 but is about 0.159 tall, which
                // hides the steps between pieces.
                b.Box((a + c) * 0.5f, {0.035f, (c - a).Length() + 0.01f, 0.035f});
            }
            b.SetColor(Palette::Cloth);
            b.Box({0, 0, 0}, {0.01f, 0.8f, 0.01f});
            break;
        }
        case Figure::Weapon::Axe:
            b.SetColor(Palette::Wood);
            b.Frustum(6, 0.03f, 0.03f, -0.25f, 0.45f);
            b.SetColor(Palette::Iron);
            b.TwoSided({{0, 0.28f, 0.02f}, {0, 0.44f, 0.02f}, {0.2f, 0.5f, 0.02f}, {0.2f, 0.22f, 0.02f}},
                       {0, 0, 1});
            b.Box({0.1f, 0.36f, 0}, {0.2f, 0.14f, 0.03f});
            break;
        case Figure::Weapon::Spear:
            b.SetColor(Palette::Wood);
            b.Frustum(6, 0.022f, 0.022f, -0.5f, 0.6f);
            b.SetColor(Palette::Gold);
            b.Frustum(6, 0.035f, 0.035f, 0.58f, 0.62f);
            b.SetColor(Palette::Iron);
            b.Frustum(4, 0.05f, 0, 0.62f, 0.82f, 45);
            break;
    }
}

// Transforms nest: the figure's scale, the fall, the lean with crouch and breath, then the arm and
// the weapon. Each Push must meet its Pop, and a part belongs inside the innermost transform that
// should move it. Lengths here are before the 1.3 scale, so a crown's spikes, topping out at 1.29,
// end near 1.68.
void BuildKing(MeshBuilder& b, Side side, const Stance& s, const Figure& f) {
    // The centre of the board: a head taller than anything around it.
    b.Push(Mat4::Scale({1.3f, 1.3f, 1.3f}));
    const Color team = Palette::Team(side), dark = Palette::TeamDark(side);
    // Pedestal, its band in the side's colour.
    b.SetColor(Palette::Stone);
    b.Frustum(8, 0.55f, 0.5f, 0, 0.14f, 22.5f);
    b.SetColor(team);
    b.Frustum(8, 0.5f, 0.48f, 0.14f, 0.18f, 22.5f, false);
    // Everything above the pedestal falls together; the body leans, crouches and breathes over
    // its feet.
    const Vec3 feet{0, 0.18f, 0};
    // The hinge lies to the right of the feet, so the body tips over the edge rather than spinning
    // in place. At 82 degrees the head's centre goes from (0, 1.02) to about (1.12, 0.63).
    b.Push(Pivot({0.34f, 0.18f, 0}, Quat::Euler(0, 0, -s.fall)));
    // The scaling happens first and the lean after it, both about the feet, which therefore stay
    // on the pedestal's top at 0.18 whatever the stance.
    b.Push(Pivot(feet, Quat::Euler(s.lean, 0, 0)) *
           ScaleAbout(feet, {1 + s.breath * 0.8f, 1 - s.squat + s.breath, 1 + s.breath * 0.8f}));
    // Robe or dress, belt, shoulders and the cape in the side's colour.
    const float hemR = f.build == Figure::Build::Broad     ? 0.4f
                       : f.build == Figure::Build::Slender ? 0.3f
                                                           : 0.34f;
    const float waistR = f.build == Figure::Build::Broad     ? 0.27f
                         : f.build == Figure::Build::Slender ? 0.16f
                                                             : 0.2f;
    const float shoulderR = f.build == Figure::Build::Broad     ? 0.31f
                            : f.build == Figure::Build::Slender ? 0.21f
                                                                : 0.26f;
    b.SetColor(f.clothing);
    b.Frustum(8, hemR, waistR, 0.18f, 0.8f, 22.5f);
    b.SetColor(f.trim);
    b.Frustum(8, waistR + 0.075f, waistR + 0.06f, 0.45f, 0.52f, 22.5f, false);
    if (f.build == Figure::Build::Broad) {
        // A breastplate and shoulder guards.
        b.SetColor(Palette::Iron);
        b.Frustum(8, waistR + 0.03f, shoulderR - 0.02f, 0.52f, 0.8f, 22.5f, false);
        b.SetColor(f.trim);
        b.Sphere({-shoulderR + 0.02f, 0.82f, 0}, 0.1f, 6, 4);
        b.Sphere({shoulderR - 0.02f, 0.82f, 0}, 0.1f, 6, 4);
    }
    b.SetColor(Palette::Shade(f.clothing, 0.85f));
    b.Frustum(8, shoulderR, 0.16f, 0.78f, 0.9f, 22.5f, false);
    b.SetColor(dark);
    // Blowing the hem back also lifts it by 0.6 of the distance: Rage moves it from z = -0.3 to
    // -0.52 and from y = 0.2 to about 0.33. The top edge stays at the shoulders.
    const float hem = -0.3f - s.cape, hemY = 0.2f + s.cape * 0.6f;
    b.TwoSided({{-0.22f, 0.85f, -0.12f}, {0.22f, 0.85f, -0.12f}, {0.36f, hemY, hem}, {-0.36f, hemY, hem}},
               {0, 0, -1});
    b.SetColor(team);
    b.Frustum(8, 0.17f, 0.16f, 0.88f, 0.93f, 22.5f, false);
    BuildHead(b, f);
    if (f.shield) {
        // On the left arm, facing forward.
        b.Push(Mat4::Translate({-shoulderR - 0.04f, 0.58f, 0.1f}) * Mat4::Rotate(Quat::Euler(90, 0, 0)));
        b.SetColor(f.trim);
        b.Frustum(10, 0.2f, 0.2f, -0.02f, 0.02f, 18);
        b.SetColor(team);
        b.Frustum(10, 0.16f, 0.16f, 0.02f, 0.03f, 18, false);
        b.SetColor(Palette::Iron);
        b.Sphere({0, 0.04f, 0}, 0.05f, 6, 3);
        b.Pop();
    }
    // The weapon in the right hand, ahead of the body so its facing reads from above; it turns
    // about the fist.
    const Vec3 fist{0.3f, 0.62f, 0.14f};
    // The arm turns about the fist first and is then moved, so the fist ends exactly s.arm away
    // from its rest place however far it turns. Swing's 85 degrees lay the weapon almost level,
    // pointing forward.
    b.Push(Mat4::Translate(s.arm) * Pivot(fist, Quat::Euler(s.armTilt, 0, -s.armOut)));
    b.SetColor(f.clothing);
    b.Box({0.28f, 0.62f, 0.08f}, {0.1f, 0.1f, 0.22f});
    b.SetColor(f.skin);
    b.Box({0.3f, 0.62f, 0.2f}, {0.08f, 0.08f, 0.06f});
    // BuildWeapon works around its own origin, so this puts the grip in the hand.
    b.Push(Mat4::Translate({0.3f, 0.6f, 0.2f}));
    BuildWeapon(b, f);
    // Closes the weapon, the arm, the lean, the fall and the scale, in that order.
    b.Pop();
    b.Pop();
    b.Pop();
    b.Pop();
    b.Pop();
}

}  // namespace

// The value indexes the table directly, so it must be one of the named poses.
const char* KingPoseName(KingPose pose) {
    return kPoseNames[static_cast<size_t>(pose)];
}

// The match is exact, including case: "Rage" is found, "rage" gives none.
std::optional<KingPose> KingPoseNamed(std::string_view name) {
    for (int k = 0; k < kKingPoseCount; ++k)
        if (name == kPoseNames[static_cast<size_t>(k)]) return static_cast<KingPose>(k);
    return std::nullopt;
}

// The figure must be the same for the rest and every pose, since it decides which parts are
// emitted. The pose's number is also its slot in the mesh, so the enum's order decides which
// weight drives it.
std::shared_ptr<engine::Mesh> BuildKingMesh(Side side, const KingFigure& figure) {
    const std::string name = side == Side::Player ? "King/Player" : "King/Opponent";
    MeshBuilder rest(name);
    BuildKing(rest, side, Stance{}, figure);
    auto mesh = rest.Take();
    for (int k = 0; k < kKingPoseCount; ++k) {
        MeshBuilder posed(name);
        BuildKing(posed, side, StanceOf(static_cast<KingPose>(k)), figure);
        mesh->SetPose(k, posed.mesh());
    }
    return mesh;
}

}  // namespace game::models
