#include "game/models/UnitModels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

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

// Joint angles of one pose, in degrees; "forward" swings move the far end towards +z.
struct Pose {
    float legL = 0, legR = 0;  // hips
    float armL = 0, armR = 0;  // shoulders: 0 hangs down, 90 points forward, 180 up
    float armLOut = 0, armROut = 0;
    float lean = 0;   // upper body, forward
    float bob = 0;    // whole figure, up
    float turn = 0;   // upper body, about the vertical
    float draw = 0;   // bowstring pulled back, 0 to 1
    float reach = 0;  // weapon pushed along the arm
};

Quat Swing(float forwardDeg) {
    return Quat::Euler(-forwardDeg, 0, 0);
}

// The side whose colours the figure being built wears; set by BuildUnitMesh for one build.
Side buildSide = Side::Player;
// How fine the figure being built is. Drawn small (the placement, a battle seen whole), faces
// hidden behind others from a camera above and slivers under a pixel only cost the rasteriser;
// for a crowd framed from further out, parts a pixel or two across are simplified as well.
enum class Detail { kFull, kLow, kBattle };
Detail buildDetail = Detail::kFull;

bool Low() {
    return buildDetail != Detail::kFull;
}
bool Battle() {
    return buildDetail == Detail::kBattle;
}

// A box's faces less its inner side (towards x = 0 from `side`), which its twin beside it hides.
unsigned LessInner(unsigned faces, int side) {
    return faces & ~(side < 0 ? MeshBuilder::kRight : MeshBuilder::kLeft);
}

enum TeamPaint { kTeam, kTeamDark };

void Paint(MeshBuilder& b, Color c) {
    b.SetColor(c);
}

void Paint(MeshBuilder& b, TeamPaint team) {
    b.SetColor(team == kTeam ? Palette::Team(buildSide) : Palette::TeamDark(buildSide));
}

struct Colour {
    Colour(Color c) : color(c) {}
    Colour(TeamPaint t) : team(t), isTeam(true) {}
    Color color;
    TeamPaint team = kTeam;
    bool isTeam = false;
};

void Paint(MeshBuilder& b, const Colour& c) {
    if (c.isTeam)
        Paint(b, c.team);
    else
        Paint(b, c.color);
}

struct Look {
    Colour tunic = kTeam, trim = kTeamDark;
    Colour skin = Palette::Skin, legs = Palette::DarkWood;
    float scale = 1;
    int tier = 0;
    bool hatHidesCrown = false;  // what it wears covers the top of the head from any camera above
};

using Item = std::function<void(MeshBuilder&, const Pose&)>;

// A standing figure; `rightHand` and `leftHand` draw what the hands hold in the hand's frame
// (the arm hangs along -y, the fist at the origin, +z ahead of the fist), `head` what it wears.
void Figure(MeshBuilder& b, const Pose& p, const Look& look, const Item& rightHand, const Item& leftHand,
            const Item& head) {
    // Crowds of these are drawn at once: faces nobody sees (undersides, ends inside other parts)
    // are left out.
    constexpr unsigned kNoBottom = MeshBuilder::kAllFaces & ~MeshBuilder::kBottom;
    b.Push(Mat4::Scale({look.scale, look.scale, look.scale}) * Mat4::Translate({0, p.bob, 0}));
    const float hip = 0.25f;
    // Legs swing at the hips.
    for (int side = -1; side <= 1; side += 2) {
        const float swing = side < 0 ? p.legL : p.legR;
        b.Push(Pivot({0, hip, 0}, Swing(swing)));
        Paint(b, look.legs);
        b.Box({0.065f * static_cast<float>(side), hip * 0.5f, 0.01f}, {0.09f, hip, 0.11f},
              Low() ? LessInner(MeshBuilder::kSides, side) : MeshBuilder::kSides);
        b.Pop();
    }
    // The upper body leans and turns over the hips.
    b.Push(Mat4::Translate({0, hip, 0}) * Mat4::Rotate(Quat::Euler(p.lean, p.turn, 0)) *
           Mat4::Translate({0, -hip, 0}));
    Paint(b, look.tunic);
    b.Push(Mat4::Translate({0, hip - 0.02f, 0}));
    b.Frustum(4, 0.17f, 0.145f, 0, 0.25f, 45, false);
    b.Pop();
    // Higher levels wear more: a gold badge, then gold shoulder guards.
    if (look.tier >= 1) {
        Paint(b, Palette::Gold);
        b.Box({0, hip + 0.14f, -0.105f}, {0.08f, 0.07f, 0.02f}, MeshBuilder::kBack | MeshBuilder::kTop);
    }
    if (look.tier >= 2) {
        Paint(b, Palette::Gold);
        for (int side = -1; side <= 1; side += 2)
            b.Box({0.15f * static_cast<float>(side), hip + 0.215f, 0}, {0.09f, 0.035f, 0.09f},
                  Low() ? LessInner(kNoBottom, side) : kNoBottom);
    }
    Paint(b, look.skin);
    if (!Low()) {
        b.Sphere({0, hip + 0.33f, 0}, 0.092f, 6, 2);
    } else if (look.hatHidesCrown) {
        // The lower half of the same ball.
        b.Push(Mat4::Translate({0, hip + 0.33f, 0}));
        b.Frustum(Battle() ? 5 : 6, 0.092f, 0, 0, -0.092f, 0, false);
        b.Pop();
    } else {
        b.Sphere({0, hip + 0.33f, 0}, 0.092f, Battle() ? 4 : 5, 2);
    }
    b.Push(Mat4::Translate({0, hip + 0.33f, 0}));
    head(b, p);
    b.Pop();
    for (int side = -1; side <= 1; side += 2) {
        const bool right = side > 0;
        const float pitch = right ? p.armR : p.armL;
        const float out = right ? p.armROut : p.armLOut;
        const Vec3 shoulder{0.15f * static_cast<float>(side), hip + 0.2f, 0};
        b.Push(Mat4::Translate(shoulder) *
               Mat4::Rotate(Quat::Euler(-pitch, 0, out * static_cast<float>(side))));
        Paint(b, look.tunic);
        b.Box({0, -0.08f, 0}, {0.065f, 0.17f, 0.065f}, Low() ? LessInner(kNoBottom, side) : kNoBottom);
        Paint(b, look.skin);
        b.Push(Mat4::Translate({0, -0.165f, 0}));
        b.Frustum(3, 0.04f, 0.0f, 0, -0.05f, 0, false);
        b.Pop();
        b.Push(Mat4::Translate({0, -0.19f, 0}));
        (right ? rightHand : leftHand)(b, p);
        b.Pop();
        b.Pop();
    }
    b.Pop();
    b.Pop();
}

void Nothing(MeshBuilder&, const Pose&) {}

void Hair(MeshBuilder& b, const Pose&) {
    Paint(b, Palette::Hair);
    b.Push(Mat4::Translate({0, 0.02f, -0.01f}));
    b.Frustum(Battle() ? 4 : 5, 0.092f, 0.05f, 0, 0.07f, 0, false);
    b.Pop();
}

void StrawHat(MeshBuilder& b, const Pose&) {
    Paint(b, Palette::Straw);
    if (Low())
        b.Ring(6, 0, 0.15f, 0.06f);  // the brim is thinner than a pixel there
    else
        b.Frustum(6, 0.15f, 0.14f, 0.045f, 0.06f, 0, false);
    b.Frustum(Battle() ? 5 : 6, 0.08f, 0.0f, 0.06f, 0.14f, 0, false);
}

void Hood(MeshBuilder& b) {
    Paint(b, kTeamDark);
    b.Push(Mat4::Translate({0, 0, -0.015f}));
    b.Frustum(5, 0.1f, 0.0f, -0.02f, 0.17f, 0, false);
    b.Pop();
}

void WingedHelmet(MeshBuilder& b) {
    Paint(b, Palette::Iron);
    const int sides = Battle() ? 4 : 5;
    b.Frustum(sides, 0.097f, 0.07f, 0.0f, 0.07f, 0, false);
    b.Frustum(sides, 0.07f, 0.0f, 0.07f, 0.11f, 0, false);
    Paint(b, Palette::Cloth);
    for (int s = -1; s <= 1; s += 2) {
        const float x = 0.09f * static_cast<float>(s);
        b.TwoSided({{x, 0.03f, 0.0f}, {x + 0.1f * static_cast<float>(s), 0.16f, -0.06f}, {x, 0.09f, -0.07f}},
                   {static_cast<float>(s), 0, 0});
    }
}

void Crown(MeshBuilder& b) {
    Paint(b, Palette::Gold);
    b.Frustum(6, 0.088f, 0.092f, 0.04f, 0.09f, 0, false);
    for (int i = 0; i < 4; ++i) {
        const float a = (static_cast<float>(i) * 90.0f + 45) * engine::kDeg2Rad;
        b.Push(Mat4::Translate({engine::Cos(a) * 0.075f, 0.09f, engine::Sin(a) * 0.075f}));
        b.Frustum(3, 0.022f, 0, 0, 0.05f, 0, false);
        b.Pop();
    }
}

// Wooden shaft along +z from the fist, `back` behind it and `ahead` in front; its ends are too
// small to see, and in a crowd seen from afar it is a pixel wide, which its top alone covers.
void Shaft(MeshBuilder& b, float back, float ahead, float thick = 0.022f) {
    Paint(b, Palette::Wood);
    const unsigned faces =
        Battle() ? MeshBuilder::kTop : MeshBuilder::kTop | MeshBuilder::kLeft | MeshBuilder::kRight;
    b.Box({0, 0, (ahead - back) * 0.5f}, {thick, thick, ahead + back},
          Low() ? faces : faces | MeshBuilder::kBottom);
}

void Pitchfork(MeshBuilder& b, const Pose& p) {
    b.Push(Mat4::Translate({0, 0, p.reach}));
    Shaft(b, 0.12f, 0.34f);
    // The fork as one flat piece: the bar and three tines; from afar the gaps between the tines are
    // under a pixel, so a plate.
    Paint(b, Palette::Iron);
    if (Battle())
        b.TwoSided({{-0.05f, 0, 0.33f}, {0.05f, 0, 0.33f}, {0.05f, 0, 0.45f}, {-0.05f, 0, 0.45f}}, {0, 1, 0});
    else
        b.TwoSided({{-0.05f, 0, 0.33f},
                    {0.05f, 0, 0.33f},
                    {0.05f, 0, 0.45f},
                    {0.035f, 0, 0.45f},
                    {0.035f, 0, 0.36f},
                    {-0.035f, 0, 0.36f},
                    {-0.035f, 0, 0.45f},
                    {-0.05f, 0, 0.45f}},
                   {0, 1, 0});
    // The middle tine, thinner than a pixel when drawn small.
    if (!Low())
        b.Box({0, 0, 0.4f}, {0.014f, 0.014f, 0.1f},
              MeshBuilder::kTop | MeshBuilder::kLeft | MeshBuilder::kRight);
    b.Pop();
}

void HandAxe(MeshBuilder& b, const Pose&) {
    Shaft(b, 0.04f, 0.2f);
    Paint(b, Palette::Iron);
    b.TwoSided({{0, 0.0f, 0.15f}, {0, 0.09f, 0.12f}, {0, 0.11f, 0.22f}, {0, 0.0f, 0.22f}}, {1, 0, 0});
}

void Spear(MeshBuilder& b, const Pose& p) {
    b.Push(Mat4::Translate({0, 0, p.reach}));
    Shaft(b, 0.3f, 0.42f, 0.02f);
    Paint(b, Palette::Iron);
    b.TwoSided({{-0.035f, 0, 0.42f}, {0.035f, 0, 0.42f}, {0, 0, 0.55f}}, {0, 1, 0});
    b.Pop();
}

void GreatSword(MeshBuilder& b, const Pose&) {
    Paint(b, Palette::Gold);
    b.Box({0, 0, 0.03f}, {0.12f, 0.025f, 0.025f}, MeshBuilder::kSides | MeshBuilder::kTop);
    Paint(b, Palette::Iron);
    b.Box({0, 0, 0.25f}, {0.055f, 0.015f, 0.42f}, MeshBuilder::kAllFaces & ~MeshBuilder::kBack);
}

std::vector<Vec3> Hexagon(float radius) {
    std::vector<Vec3> corners;
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 60.0f * engine::kDeg2Rad;
        corners.push_back({engine::Cos(a) * radius, 0, engine::Sin(a) * radius});
    }
    return corners;
}

void Shield(MeshBuilder& b) {
    b.Push(Mat4::Translate({-0.04f, 0.05f, 0}) * Mat4::Rotate(Quat::Euler(0, 0, 90)));
    Paint(b, kTeamDark);
    if (Low())
        b.TwoSided(Hexagon(0.12f), {0, 1, 0});  // its rim is under two pixels wide there
    else
        b.Frustum(6, 0.12f, 0.12f, -0.015f, 0.015f);
    b.Pop();
}

// The bow in the left fist: upright when the arm points ahead; the string is pulled towards the
// shoulder by `draw`, with an arrow on it (always there, so every pose has the same vertices).
void Bow(MeshBuilder& b, const Pose& p) {
    b.Push(Mat4::Translate({0, -0.02f, 0}));
    const float pull = -0.02f - 0.2f * p.draw;
    Paint(b, Palette::DarkWood);
    // The bow's curve as a flat band.
    b.TwoSided({{0, 0.05f, 0.27f},
                {0, 0.1f, 0.0f},
                {0, 0.05f, -0.27f},
                {0, 0.07f, -0.27f},
                {0, 0.125f, 0.0f},
                {0, 0.07f, 0.27f}},
               {1, 0, 0});
    Paint(b, Palette::Cloth);
    b.TwoSided({{0, 0.05f, 0.26f}, {0, pull, 0}, {0, 0.05f, -0.26f}}, {1, 0, 0});
    Paint(b, Palette::Wood);
    b.Box({0.015f, (pull + 0.14f) * 0.5f, 0}, {0.014f, 0.14f - pull, 0.014f}, MeshBuilder::kSides);
    b.Pop();
}

void Quiver(MeshBuilder& b) {
    Paint(b, Palette::DarkWood);
    b.Push(Mat4::Translate({0.05f, 0.32f, -0.1f}) * Mat4::Rotate(Quat::Euler(-20, 0, -15)));
    b.Frustum(4, 0.04f, 0.04f, -0.1f, 0.1f, 45, false);
    b.Pop();
}

struct Bear {
    static void Build(MeshBuilder& b, const Pose& p, int tier) {
        constexpr unsigned kNoBottom = MeshBuilder::kAllFaces & ~MeshBuilder::kBottom;
        // For the bear, legL/legR are the diagonal pairs, lean pitches the body about the hind
        // legs (negative rears up), armR swings the front paws.
        const float size = 1 + 0.06f * static_cast<float>(tier);
        b.Push(Mat4::Scale({size, size, size}) * Mat4::Translate({0, p.bob, 0}) *
               Pivot({0, 0.22f, -0.2f}, Quat::Euler(p.lean, 0, 0)));
        if (tier >= 1) {
            Paint(b, Palette::Gold);
            b.Box({0, 0.3f, 0.235f}, {0.06f, 0.06f, 0.02f}, MeshBuilder::kFront | MeshBuilder::kTop);
        }
        Paint(b, Palette::Fur);
        b.Box({0, 0.34f, 0}, {0.32f, 0.26f, 0.56f}, kNoBottom);
        // The head, pushed ahead on a blow.
        b.Push(Mat4::Translate({0, 0, p.reach}));
        b.Box({0, 0.41f, 0.35f}, {0.22f, 0.2f, 0.16f}, kNoBottom & ~MeshBuilder::kBack);
        b.TwoSided({{-0.1f, 0.5f, 0.33f}, {-0.06f, 0.56f, 0.33f}, {-0.03f, 0.5f, 0.33f}}, {0, 0, 1});
        b.TwoSided({{0.1f, 0.5f, 0.33f}, {0.06f, 0.56f, 0.33f}, {0.03f, 0.5f, 0.33f}}, {0, 0, 1});
        Paint(b, Palette::Sand);
        b.Box({0, 0.37f, 0.46f}, {0.1f, 0.08f, 0.07f}, kNoBottom & ~MeshBuilder::kBack);
        b.Pop();
        // The side's harness: a collar and a saddle cloth.
        Paint(b, kTeam);
        b.Box({0, 0.36f, 0.2f}, {0.345f, 0.24f, 0.06f},
              MeshBuilder::kTop | MeshBuilder::kLeft | MeshBuilder::kRight);
        // The saddle cloth's edges stand a pixel or less above the back when drawn small.
        b.Box({0, 0.475f, -0.05f}, {0.3f, 0.03f, 0.24f}, Low() ? MeshBuilder::kTop : kNoBottom);
        for (int i = 0; i < 4; ++i) {
            const bool front = i < 2;
            const float x = (i % 2 == 0 ? -1.0f : 1.0f) * 0.1f;
            const float z = front ? 0.18f : -0.19f;
            // Diagonal pairs step together.
            const bool pairA = (i == 0 || i == 3);
            float swing = pairA ? p.legL : p.legR;
            if (front) swing += p.armR;
            Paint(b, Palette::Fur);
            b.Push(Pivot({x, 0.26f, z}, Swing(swing)));
            b.Box({x, 0.12f, z}, {0.1f, 0.24f, 0.11f}, MeshBuilder::kSides);
            b.Pop();
        }
        b.Pop();
    }
};

Look HumanLook(UnitKind kind, int tier) {
    Look look;
    look.tier = tier;
    look.scale = 1 + 0.07f * static_cast<float>(tier);
    if (kind == UnitKind::Peasant) {
        look.trim = Palette::DarkWood;
        look.hatHidesCrown = true;
    }
    if (kind == UnitKind::Valkyrie) {
        look.trim = Palette::Gold;
        look.hatHidesCrown = true;
    }
    if (kind == UnitKind::KingUnit) {
        look.trim = Palette::Gold;
        look.scale *= 1.6f;
    }
    return look;
}

void BuildPosed(UnitKind kind, int tier, MeshBuilder& b, const Pose& p) {
    const Look look = HumanLook(kind, tier);
    switch (kind) {
        case UnitKind::Peasant:
            Figure(b, p, look, Pitchfork, Nothing, [](MeshBuilder& m, const Pose& q) { StrawHat(m, q); });
            break;
        case UnitKind::Archer:
            Figure(b, p, look, Nothing, Bow, [](MeshBuilder& m, const Pose&) { Hood(m); });
            b.Push(Mat4::Translate({0, p.bob, 0}));
            Quiver(b);
            b.Pop();
            break;
        case UnitKind::AxeThrower:
            Figure(b, p, look, HandAxe, HandAxe, Hair);
            break;
        case UnitKind::Bear:
            Bear::Build(b, p, tier);
            break;
        case UnitKind::Valkyrie:
            Figure(
                b, p, look, Spear, [](MeshBuilder& m, const Pose&) { Shield(m); },
                [](MeshBuilder& m, const Pose&) { WingedHelmet(m); });
            break;
        case UnitKind::KingUnit:
            Figure(b, p, look, GreatSword, Nothing, [](MeshBuilder& m, const Pose&) { Crown(m); });
            // A cape behind the shoulders.
            Paint(b, kTeamDark);
            b.Push(Mat4::Scale({look.scale, look.scale, look.scale}) * Mat4::Translate({0, p.bob, 0}));
            b.TwoSided({{-0.15f, 0.46f, -0.09f},
                        {0.15f, 0.46f, -0.09f},
                        {0.19f, 0.08f, -0.16f},
                        {-0.19f, 0.08f, -0.16f}},
                       {0, 0, -1});
            b.Pop();
            break;
    }
}

// The rest pose and the five pose targets of each kind; a held rest pose has the arms slightly
// forward so the weapons read.
struct PoseSet {
    Pose rest;
    std::array<Pose, 5> poses;
    int count = 0;
    bool cumulative = false;  // each pose adds to the one before (the archers' draw)
};

PoseSet PosesOf(UnitKind kind) {
    PoseSet s;
    Pose& r = s.rest;
    r.armR = 40;
    r.armL = 10;
    auto step = [&](float legs, float arms) {
        Pose p = r;
        p.legL = legs;
        p.legR = -legs;
        p.armL = r.armL - arms;
        p.armR = r.armR + arms * 0.5f;
        return p;
    };
    auto bob = [&] {
        Pose p = r;
        p.bob = 0.035f;
        p.lean = 6;
        return p;
    };
    switch (kind) {
        case UnitKind::Peasant:
        case UnitKind::Valkyrie:
        case UnitKind::KingUnit: {
            s.count = 5;
            s.poses[0] = step(32, 25);
            s.poses[1] = step(-32, -25);
            s.poses[2] = bob();
            Pose windUp = r;
            windUp.armR = 160;
            windUp.lean = -8;
            windUp.turn = -15;
            Pose blow = r;
            blow.armR = 75;
            blow.lean = 18;
            blow.turn = 10;
            blow.reach = 0.08f;
            if (kind == UnitKind::Valkyrie) {
                windUp.armR = 100;
                windUp.reach = -0.15f;
                blow.armR = 95;
                blow.reach = 0.2f;
            }
            s.poses[3] = windUp;
            s.poses[4] = blow;
            break;
        }
        case UnitKind::AxeThrower: {
            s.count = 5;
            s.poses[0] = step(30, 20);
            s.poses[1] = step(-30, -20);
            Pose back = r;
            back.armR = -40;
            back.lean = -6;
            back.turn = -25;
            Pose over = r;
            over.armR = 170;
            over.lean = -10;
            Pose thrown = r;
            thrown.armR = 70;
            thrown.lean = 20;
            thrown.turn = 15;
            s.poses[2] = back;
            s.poses[3] = over;
            s.poses[4] = thrown;
            break;
        }
        case UnitKind::Archer: {
            s.count = 3;
            s.cumulative = true;
            r.armL = 15;
            r.armR = 15;
            Pose raised = r;
            raised.armL = 90;
            raised.turn = -20;
            Pose drawn = raised;
            drawn.armR = 80;
            drawn.armROut = 10;
            drawn.draw = 0.6f;
            Pose full = drawn;
            full.armR = 95;
            full.armROut = 20;
            full.draw = 1.0f;
            full.lean = -4;
            s.poses[0] = raised;
            s.poses[1] = drawn;
            s.poses[2] = full;
            break;
        }
        case UnitKind::Bear: {
            s.count = 5;
            r.armR = 0;
            r.armL = 0;
            Pose a = r, c = r;
            a.legL = 28;
            a.legR = -28;
            c.legL = -28;
            c.legR = 28;
            Pose up = r;
            up.bob = 0.03f;
            up.lean = 3;
            Pose rear = r;
            rear.lean = -30;
            rear.armR = 50;
            Pose slam = r;
            slam.lean = 10;
            slam.armR = 30;
            slam.reach = 0.1f;
            s.poses[0] = a;
            s.poses[1] = c;
            s.poses[2] = up;
            s.poses[3] = rear;
            s.poses[4] = slam;
            break;
        }
    }
    return s;
}

}  // namespace

const char* UnitKindName(UnitKind kind) {
    switch (kind) {
        case UnitKind::Peasant:
            return "Peasant";
        case UnitKind::Archer:
            return "Archer";
        case UnitKind::AxeThrower:
            return "AxeThrower";
        case UnitKind::Bear:
            return "Bear";
        case UnitKind::Valkyrie:
            return "Valkyrie";
        case UnitKind::KingUnit:
            return "KingUnit";
    }
    return "?";
}

namespace {

std::shared_ptr<engine::Mesh> BuildFigure(UnitKind kind, Side side, int tier, Detail detail) {
    buildSide = side;
    buildDetail = detail;
    const PoseSet set = PosesOf(kind);
    const std::string name = std::string(UnitKindName(kind)) +
                             (side == Side::Player ? "/Player_" : "/Opponent_") + std::to_string(tier + 1);
    MeshBuilder rest(name);
    BuildPosed(kind, tier, rest, set.rest);
    auto mesh = rest.Take();
    std::vector<engine::Vec3> previous = mesh->vertices;
    for (int k = 0; k < set.count; ++k) {
        MeshBuilder posed(name);
        BuildPosed(kind, tier, posed, set.poses[static_cast<size_t>(k)]);
        engine::Mesh target = posed.mesh();
        if (set.cumulative) {
            // Store the step from the previous pose, so that weights adding up give each pose.
            const std::vector<engine::Vec3> here = target.vertices;
            for (size_t i = 0; i < target.vertices.size() && i < previous.size(); ++i)
                target.vertices[i] = mesh->vertices[i] + (here[i] - previous[i]);
            previous = here;
        }
        mesh->SetPose(k, target);
    }
    return mesh;
}

}  // namespace

std::shared_ptr<engine::Mesh> BuildUnitMesh(UnitKind kind, Side side, int tier) {
    tier = std::clamp(tier, 0, 2);
    auto mesh = BuildFigure(kind, side, tier, Detail::kFull);
    auto low = BuildFigure(kind, side, tier, Detail::kLow);
    low->lowDetail = BuildFigure(kind, side, tier, Detail::kBattle);
    low->lowDetailBelow = kBattleDetailBelow;
    mesh->lowDetail = std::move(low);
    mesh->lowDetailBelow = kLowDetailBelow;
    return mesh;
}

}  // namespace game::models
