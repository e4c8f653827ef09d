#include "game/models/KingModel.h"

#include <array>
#include <cmath>
#include <string>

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
    float fall = 0;     // over the right side, about the pedestal's edge
    float lean = 0;     // upper body forward
    float squat = 0;    // body height given up, as a share
    float breath = 0;   // chest out and up, as a share
    Vec3 arm;           // the sceptre hand moved
    float armTilt = 0;  // sceptre top forward
    float armOut = 0;   // sceptre top out to the right
    float cape = 0;     // the cape's hem blown back
};

constexpr std::array<const char*, kKingPoseCount> kPoseNames = {"Raise", "Breathe", "Rage", "Fallen",
                                                                "Swing"};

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

void BuildKing(MeshBuilder& b, Side side, const Stance& s) {
    // The centre of the board: a head taller than anything around it.
    b.Push(Mat4::Scale({1.3f, 1.3f, 1.3f}));
    const Color team = Palette::Team(side), dark = Palette::TeamDark(side);
    // Pedestal.
    b.SetColor(Palette::Stone);
    b.Frustum(8, 0.55f, 0.5f, 0, 0.14f, 22.5f);
    b.SetColor(Palette::Gold);
    b.Frustum(8, 0.5f, 0.48f, 0.14f, 0.18f, 22.5f, false);
    // Everything above the pedestal falls together; the body leans, crouches and breathes over
    // its feet.
    const Vec3 feet{0, 0.18f, 0};
    b.Push(Pivot({0.34f, 0.18f, 0}, Quat::Euler(0, 0, -s.fall)));
    b.Push(Pivot(feet, Quat::Euler(s.lean, 0, 0)) *
           ScaleAbout(feet, {1 + s.breath * 0.8f, 1 - s.squat + s.breath, 1 + s.breath * 0.8f}));
    // Robe, belt, shoulders and cape.
    b.SetColor(team);
    b.Frustum(8, 0.34f, 0.2f, 0.18f, 0.8f, 22.5f);
    b.SetColor(Palette::Gold);
    b.Frustum(8, 0.27f, 0.26f, 0.45f, 0.52f, 22.5f, false);
    b.SetColor(Palette::Cloth);
    b.Frustum(8, 0.26f, 0.16f, 0.78f, 0.9f, 22.5f, false);
    b.SetColor(dark);
    const float hem = -0.3f - s.cape, hemY = 0.2f + s.cape * 0.6f;
    b.TwoSided({{-0.22f, 0.85f, -0.12f}, {0.22f, 0.85f, -0.12f}, {0.36f, hemY, hem}, {-0.36f, hemY, hem}},
               {0, 0, -1});
    // Head, beard, crown.
    b.SetColor(Palette::Skin);
    b.Sphere({0, 1.02f, 0}, 0.15f, 8, 6);
    b.SetColor(Palette::Cloth);
    b.Push(Mat4::Translate({0, 0.96f, 0.08f}) * Mat4::Rotate(Quat::Euler(180, 0, 0)));
    b.Frustum(5, 0.09f, 0.0f, 0, 0.16f);
    b.Pop();
    b.SetColor(Palette::Gold);
    b.Frustum(8, 0.15f, 0.16f, 1.1f, 1.2f, 22.5f);
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 60.0f * engine::kDeg2Rad;
        b.Push(Mat4::Translate({std::cos(a) * 0.13f, 1.2f, std::sin(a) * 0.13f}));
        b.Frustum(4, 0.035f, 0, 0, 0.09f);
        b.Pop();
    }
    b.SetColor(Color{0.85f, 0.1f, 0.2f});
    b.Box({0, 1.15f, 0.155f}, {0.04f, 0.04f, 0.02f});
    // Sceptre in the right hand, ahead of the body so its facing reads from above; it turns about
    // the fist.
    const Vec3 fist{0.3f, 0.62f, 0.14f};
    b.Push(Mat4::Translate(s.arm) * Pivot(fist, Quat::Euler(s.armTilt, 0, -s.armOut)));
    b.SetColor(team);
    b.Box({0.28f, 0.62f, 0.08f}, {0.1f, 0.1f, 0.22f});
    b.SetColor(Palette::Gold);
    b.Push(Mat4::Translate({0.3f, 0.6f, 0.2f}));
    b.Frustum(6, 0.025f, 0.025f, -0.3f, 0.35f);
    b.Sphere({0, 0.4f, 0}, 0.06f, 6, 4);
    b.Pop();
    b.Pop();
    b.Pop();
    b.Pop();
    b.Pop();
}

}  // namespace

const char* KingPoseName(KingPose pose) {
    return kPoseNames[static_cast<size_t>(pose)];
}

std::optional<KingPose> KingPoseNamed(std::string_view name) {
    for (int k = 0; k < kKingPoseCount; ++k)
        if (name == kPoseNames[static_cast<size_t>(k)]) return static_cast<KingPose>(k);
    return std::nullopt;
}

std::shared_ptr<engine::Mesh> BuildKingMesh(Side side) {
    const std::string name = side == Side::Player ? "King/Player" : "King/Opponent";
    MeshBuilder rest(name);
    BuildKing(rest, side, Stance{});
    auto mesh = rest.Take();
    for (int k = 0; k < kKingPoseCount; ++k) {
        MeshBuilder posed(name);
        BuildKing(posed, side, StanceOf(static_cast<KingPose>(k)));
        mesh->SetPose(k, posed.mesh());
    }
    return mesh;
}

}  // namespace game::models
