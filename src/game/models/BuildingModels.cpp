/*
 * Builds the meshes of the board's buildings from boxes, frustums and flat pieces, with no model
 * files involved. BuildBuildingMesh limits the tier, picks the function for the kind, and takes
 * the finished mesh from one MeshBuilder that the helpers fill in turn. The builder carries state
 * from call to call: SetColor holds until the next SetColor, and each Push must meet its Pop, or
 * the parts after it land in the wrong place. House, Pennant, Crate, Drum and Tent are shared
 * parts placed by the point at the centre of their foot, and the building functions combine them
 * with offsets that grow with the tier.
 */
#include "game/models/BuildingModels.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math/Transcendental.h"
#include "engine/render/MeshBuilder.h"

namespace game::models {
namespace {

using engine::Color;
using engine::Mat4;
using engine::MeshBuilder;
using engine::Quat;
using engine::Vec3;

// A house: walls of w x d, h high, and a pitched roof along x.
void House(MeshBuilder& b, Vec3 at, float w, float d, float h, Color walls, Color roof) {
    b.SetColor(walls);
    b.Box(at + Vec3{0, h * 0.5f, 0}, {w, h, d});
    b.SetColor(roof);
    // The ridge rises 0.55 of the depth above the walls, and the eaves reach past them by 0.05 w
    // and 0.1 d on each side. With w 0.5, d 0.42 and h 0.32 at the origin, the walls end at z
    // 0.21, the eaves at z 0.252, and the ridge lies at 0.551.
    const float y = at.y + h, ry = y + d * 0.55f, x0 = at.x - w * 0.55f, x1 = at.x + w * 0.55f;
    const float z0 = at.z - d * 0.6f, z1 = at.z + d * 0.6f;
    b.Quad({x0, y, z0}, {x1, y, z0}, {x1, ry, at.z}, {x0, ry, at.z}, {0, 1, -1});
    b.Quad({x0, y, z1}, {x1, y, z1}, {x1, ry, at.z}, {x0, ry, at.z}, {0, 1, 1});
    b.SetColor(walls);
    // The gables close the gap between wall top and roof at both ends. Their tips stop 0.02 under
    // the ridge, so they stay below the roof slopes instead of poking through.
    b.Triangle({at.x - w * 0.5f, y, at.z - d * 0.5f}, {at.x - w * 0.5f, y, at.z + d * 0.5f},
               {at.x - w * 0.5f, ry - 0.02f, at.z}, {-1, 0, 0});
    b.Triangle({at.x + w * 0.5f, y, at.z - d * 0.5f}, {at.x + w * 0.5f, y, at.z + d * 0.5f},
               {at.x + w * 0.5f, ry - 0.02f, at.z}, {1, 0, 0});
    b.SetColor(Palette::DarkWood);
    // The door is a thin box centred 0.005 before the front wall. Half its 0.02 thickness reaches
    // further out, so its face stands 0.015 clear of the wall and does not share a plane with it.
    b.Box(at + Vec3{0, h * 0.3f, -d * 0.5f - 0.005f}, {w * 0.22f, h * 0.6f, 0.02f});
}

// A pennant on a pole in the side's colour.
void Pennant(MeshBuilder& b, Vec3 at, float height, Side side) {
    b.SetColor(Palette::DarkWood);
    b.Box(at + Vec3{0, height * 0.5f, 0}, {0.035f, height, 0.035f});
    b.SetColor(Palette::Team(side));
    const Vec3 top = at + Vec3{0, height, 0};
    // The cloth hangs from the top 0.18 of the pole and tapers to a point 0.28 along x. It is a
    // single flat triangle, so it is added two-sided to be seen from the front and from behind.
    b.TwoSided({top, top + Vec3{0.28f, -0.08f, 0}, top + Vec3{0, -0.18f, 0}}, {0, 0, -1});
}

void Crate(MeshBuilder& b, Vec3 at, float s) {
    b.SetColor(Palette::Wood);
    b.Box(at + Vec3{0, s * 0.5f, 0}, {s, s, s});
}

// Places the fixed parts first and lets the tier add to them: tier 0 has three crop rows, tier 2
// has five, and the crate and pennant join at tiers 1 and 2.
void Farm(MeshBuilder& b, int tier, Side side) {
    // Crop rows on the field, the farmhouse behind, a haystack and more rows with each tier.
    for (int row = 0; row < 3 + tier; ++row) {
        b.SetColor(row % 2 ? Palette::Straw : Palette::GrassDark);
        b.Box({-0.25f + 0.0f, 0.04f, -0.55f + 0.16f * static_cast<float>(row)}, {0.6f, 0.08f, 0.1f});
    }
    House(b, {0.2f, 0, 0.25f}, 0.5f, 0.42f, 0.32f + 0.06f * static_cast<float>(tier), Palette::Cloth,
          Palette::Straw);
    b.SetColor(Palette::Straw);
    // Frustum takes radii and heights but no position, so the haystack is moved into place through
    // the transform stack. A top radius of 0 makes it a cone.
    b.Push(Mat4::Translate({-0.45f, 0, 0.3f}));
    b.Frustum(6, 0.18f, 0.0f, 0, 0.35f + 0.05f * static_cast<float>(tier));
    b.Pop();
    if (tier >= 1) Crate(b, {0.52f, 0, -0.2f}, 0.16f);
    if (tier >= 2) Pennant(b, {0.45f, 0, 0.5f}, 0.75f, side);
}

// The smithy grows through its wall height and chimney, while the anvil keeps its size at each
// tier.
void Blacksmith(MeshBuilder& b, int tier, Side side) {
    House(b, {0.05f, 0, 0.2f}, 0.62f, 0.5f, 0.36f + 0.05f * static_cast<float>(tier), Palette::Stone,
          Palette::Roof);
    b.SetColor(Palette::DarkStone);
    // The chimney starts at the ground and runs up through the house, so its height must stay
    // above the ridge. At tier 2 the walls are 0.46, the ridge is at 0.735 and the chimney ends at
    // 1.1.
    const float chimney = 0.9f + 0.1f * static_cast<float>(tier);
    b.Box({0.25f, chimney * 0.5f, 0.35f}, {0.14f, chimney, 0.14f});
    // Anvil on a stump before the door.
    b.SetColor(Palette::DarkWood);
    b.Push(Mat4::Translate({-0.3f, 0, -0.35f}));
    b.Frustum(6, 0.1f, 0.09f, 0, 0.14f);
    b.Pop();
    b.SetColor(Palette::Iron);
    // The anvil's body spans 0.14 to 0.22 in height, so it rests exactly on the stump's top at
    // 0.14. The smaller box overlaps one end and sticks out 0.03 as the horn. Changing the stump's
    // height means moving both.
    b.Box({-0.3f, 0.18f, -0.35f}, {0.2f, 0.08f, 0.1f});
    b.Box({-0.21f, 0.19f, -0.35f}, {0.08f, 0.05f, 0.06f});
    if (tier >= 1) {
        b.SetColor(Palette::Iron);
        b.Box({0.42f, 0.25f, -0.3f}, {0.03f, 0.5f, 0.03f});
        b.Box({0.42f, 0.48f, -0.3f}, {0.16f, 0.07f, 0.03f});
    }
    if (tier >= 2) {
        b.SetColor(Palette::Gold);
        b.Box({0.05f, 0.55f, -0.06f}, {0.3f, 0.04f, 0.02f});
        Pennant(b, {-0.45f, 0, 0.4f}, 0.8f, side);
    }
}

// Models the drum around its own foot after moving the origin to the given point. The skin and
// hoops are 2 and 4 percent wider than the shell, which keeps their sides outside it, as surfaces
// at the same depth would flicker. The skin adds 0.02, so the drum ends at h + 0.02.
void Drum(MeshBuilder& b, Vec3 at, float r, float h, Side side) {
    b.Push(Mat4::Translate(at));
    b.SetColor(Palette::Team(side));
    b.Frustum(10, r, r, 0, h);
    b.SetColor(Palette::Cloth);
    b.Frustum(10, r * 1.02f, r * 1.02f, h, h + 0.02f, 0, false);
    b.SetColor(Palette::Gold);
    b.Frustum(10, r * 1.04f, r * 1.04f, 0, 0.03f, 0, false);
    b.Frustum(10, r * 1.04f, r * 1.04f, h - 0.03f, h, 0, false);
    b.Pop();
}

// Stands the drums on a plinth 0.1 high, which is why each drum's foot is at y 0.1. The large drum
// grows with the tier, and a pair of small ones joins it from tier 1.
void WarDrums(MeshBuilder& b, int tier, Side side) {
    b.SetColor(Palette::Wood);
    b.Frustum(6, 0.7f, 0.66f, 0, 0.1f, 30);
    Drum(b, {0, 0.1f, 0.05f}, 0.3f, 0.38f + 0.06f * static_cast<float>(tier), side);
    if (tier >= 1) Drum(b, {-0.42f, 0.1f, -0.2f}, 0.16f, 0.22f, side);
    if (tier >= 1) Drum(b, {0.42f, 0.1f, -0.2f}, 0.16f, 0.22f, side);
    // Drumsticks crossed on top.
    b.SetColor(Palette::DarkWood);
    // This must follow the large drum's height: 0.1 plinth, 0.38 shell and 0.02 skin make 0.5 at
    // tier 0, and both formulas add 0.06 per tier. The sticks' centres lie 0.04 above that.
    const float top = 0.5f + 0.06f * static_cast<float>(tier);
    b.Push(Mat4::Translate({0, top + 0.04f, 0.05f}) * Mat4::Rotate(Quat::Euler(0, 35, 20)));
    b.Box({0, 0, 0}, {0.5f, 0.03f, 0.03f});
    b.Pop();
    b.Push(Mat4::Translate({0, top + 0.04f, 0.05f}) * Mat4::Rotate(Quat::Euler(0, -35, -20)));
    b.Box({0, 0, 0}, {0.5f, 0.03f, 0.03f});
    b.Pop();
    if (tier >= 2) {
        Pennant(b, {-0.55f, 0.1f, 0.35f}, 0.8f, side);
        Pennant(b, {0.5f, 0.1f, 0.35f}, 0.8f, side);
    }
}

// Stacks the temple from the ground up, each layer starting where the one below ends. At tier 0
// the steps end at 0.16, the columns at 0.66, the slab at 0.74 and the roof's tip at 1.05. The
// eight-sided layers share a turn of 22.5 degrees, half of one side's 45, so their edges line up.
void Sanctuary(MeshBuilder& b, int tier, Side side) {
    b.SetColor(Palette::Stone);
    b.Frustum(8, 0.68f, 0.62f, 0, 0.1f, 22.5f);
    b.Frustum(8, 0.6f, 0.56f, 0.1f, 0.16f, 22.5f);
    const int columns = 4 + 2 * tier;
    const float h = 0.5f + 0.08f * static_cast<float>(tier);
    b.SetColor(Palette::Cloth);
    for (int i = 0; i < columns; ++i) {
        // Spreads the columns evenly over a full circle given in radians: four at tier 0 stand 90
        // degrees apart, eight at tier 2 stand 45 apart.
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(columns);
        b.Push(Mat4::Translate({engine::Cos(a) * 0.42f, 0.16f, engine::Sin(a) * 0.42f}));
        b.Frustum(6, 0.06f, 0.05f, 0, h);
        b.Pop();
    }
    b.SetColor(Palette::Stone);
    b.Frustum(8, 0.56f, 0.5f, 0.16f + h, 0.24f + h, 22.5f);
    b.SetColor(tier >= 2 ? Palette::Gold : Palette::Team(side));
    b.Frustum(8, 0.5f, 0.0f, 0.24f + h, 0.55f + h, 22.5f, false);
    // The healing spring in the middle.
    b.SetColor(Palette::Shallows);
    b.Frustum(8, 0.22f, 0.22f, 0.16f, 0.2f);
}

// Hangs a cloth with a notched lower edge from a crossbar on a pole. Cloth, bar and trims are all
// measured down from the pole height h, so a taller pole lifts them together.
void Banner(MeshBuilder& b, int tier, Side side) {
    b.SetColor(Palette::Stone);
    b.Frustum(6, 0.32f, 0.28f, 0, 0.14f, 30);
    const float h = 1.1f + 0.2f * static_cast<float>(tier);
    b.SetColor(Palette::DarkWood);
    b.Box({0, h * 0.5f, 0}, {0.06f, h, 0.06f});
    b.Box({0.22f, h - 0.04f, 0}, {0.5f, 0.04f, 0.04f});
    b.SetColor(Palette::Team(side));
    const float w = 0.44f, bannerH = 0.55f + 0.1f * static_cast<float>(tier);
    // The cloth's top edge at h - 0.06 is the crossbar's underside. Point e sits 0.12 above the
    // lower corners and forms the notch. That makes the outline concave, so it is drawn as two
    // convex pieces, a-c-d-e and a-e-f, which share the edge a-e.
    const Vec3 a{0.0f, h - 0.06f, -0.03f}, c{w, h - 0.06f, -0.03f};
    const Vec3 d{w, h - bannerH, -0.03f}, e{w * 0.5f, h - bannerH + 0.12f, -0.03f},
        f{0.0f, h - bannerH, -0.03f};
    b.TwoSided({a, c, d, e}, {0, 0, -1});
    b.TwoSided({a, e, f}, {0, 0, -1});
    b.SetColor(Palette::Gold);
    // The emblem's centre is at z -0.04 and the cloth at -0.03, so the gold stands just in front
    // of the cloth on the side facing -z.
    b.Box({w * 0.5f, h - bannerH * 0.45f, -0.04f}, {0.12f, 0.12f, 0.01f});
    if (tier >= 1) {
        b.SetColor(Palette::Gold);
        b.Sphere({0, h + 0.05f, 0}, 0.06f, 6, 4);
    }
    if (tier >= 2) {
        b.SetColor(Palette::Gold);
        b.Box({w * 0.5f, h - 0.09f, -0.04f}, {w, 0.04f, 0.01f});
    }
}

// Everything above the legs is placed relative to the platform height h: the floor ends at h +
// 0.08, the rail stands on it up to h + 0.28, and the roof begins at h + 0.45.
void Watchtower(MeshBuilder& b, int tier, Side side) {
    const float h = 1.0f + 0.25f * static_cast<float>(tier);
    // Four legs, braces, the platform with its rail and a pointed roof.
    b.SetColor(Palette::Wood);
    for (int i = 0; i < 4; ++i) {
        // The low bit of i picks the x side and the high bit the z side, so the values 0 to 3
        // visit each corner once.
        const float x = (i % 2 ? 1.0f : -1.0f) * 0.26f, z = (i / 2 ? 1.0f : -1.0f) * 0.26f;
        b.Box({x, h * 0.5f, z}, {0.07f, h, 0.07f});
    }
    b.SetColor(Palette::DarkWood);
    b.Box({0, h * 0.4f, -0.26f}, {0.55f, 0.04f, 0.04f});
    b.Box({0, h * 0.4f, 0.26f}, {0.55f, 0.04f, 0.04f});
    b.SetColor(tier >= 1 ? Palette::Stone : Palette::Wood);
    b.Box({0, h + 0.04f, 0}, {0.75f, 0.08f, 0.75f});
    b.SetColor(Palette::Wood);
    b.Box({0, h + 0.18f, -0.36f}, {0.75f, 0.2f, 0.04f});
    b.Box({0, h + 0.18f, 0.36f}, {0.75f, 0.2f, 0.04f});
    b.Box({-0.36f, h + 0.18f, 0}, {0.04f, 0.2f, 0.75f});
    b.Box({0.36f, h + 0.18f, 0}, {0.04f, 0.2f, 0.75f});
    b.SetColor(Palette::Team(side));
    b.Push(Mat4::Translate({0, h + 0.45f, 0}));
    b.Frustum(4, 0.55f, 0.0f, 0, 0.4f + 0.1f * static_cast<float>(tier), 45);
    b.Pop();
    // The pole starts inside the roof. At tier 2 the roof's tip is at h + 1.05 and the pole's top
    // at h + 1.25, which leaves the cloth just above the tip.
    if (tier >= 2) Pennant(b, {0, h + 0.85f, 0}, 0.4f, side);
}

// The outer Push scales the whole engine by 1, 1.1 or 1.2, so the parts below keep one set of
// measures. It stays open until the last line, and the inner transforms combine with it.
void Catapult(MeshBuilder& b, int tier, Side side) {
    const float s = 1 + 0.1f * static_cast<float>(tier);
    b.Push(Mat4::Scale({s, s, s}));
    b.SetColor(Palette::Wood);
    b.Box({-0.28f, 0.08f, 0}, {0.08f, 0.08f, 0.9f});
    b.Box({0.28f, 0.08f, 0}, {0.08f, 0.08f, 0.9f});
    b.Box({0, 0.08f, 0.35f}, {0.6f, 0.07f, 0.07f});
    b.Box({0, 0.08f, -0.35f}, {0.6f, 0.07f, 0.07f});
    b.SetColor(Palette::DarkWood);
    for (int i = 0; i < 4; ++i) {
        const float x = (i % 2 ? 1.0f : -1.0f) * 0.34f, z = (i / 2 ? 1.0f : -1.0f) * 0.3f;
        // A frustum stands along y, so a quarter turn about z lays it on its side as a wheel with
        // its axle along x. Centre height and radius are both 0.1, which makes the wheel touch the
        // ground.
        b.Push(Mat4::Translate({x, 0.1f, z}) * Mat4::Rotate(Quat::Euler(0, 0, 90)));
        b.Frustum(8, 0.1f, 0.1f, -0.03f, 0.03f);
        b.Pop();
    }
    // Uprights and the throwing arm, cocked back, with a stone in its cup.
    b.SetColor(Palette::Wood);
    b.Box({-0.24f, 0.3f, 0.05f}, {0.07f, 0.4f, 0.07f});
    b.Box({0.24f, 0.3f, 0.05f}, {0.07f, 0.4f, 0.07f});
    b.Box({0, 0.48f, 0.05f}, {0.55f, 0.06f, 0.06f});
    // The arm, cup and stone are modelled lying along z and then tilted together. The cup and
    // stone share z 0.64, the arm's far end, which the turn carries to about y 0.75 and z 0.37.
    b.Push(Mat4::Translate({0, 0.2f, 0.05f}) * Mat4::Rotate(Quat::Euler(-60, 0, 0)));
    b.Box({0, 0, 0.3f}, {0.07f, 0.07f, 0.7f});
    b.SetColor(Palette::DarkWood);
    b.Box({0, 0.03f, 0.64f}, {0.18f, 0.05f, 0.18f});
    b.SetColor(Palette::DarkStone);
    b.Sphere({0, 0.12f, 0.64f}, 0.09f, 6, 4);
    b.Pop();
    b.SetColor(Palette::Team(side));
    b.Box({0, 0.15f, -0.36f}, {0.5f, 0.12f, 0.02f});
    if (tier >= 2) {
        b.SetColor(Palette::Gold);
        b.Box({0, 0.52f, 0.05f}, {0.6f, 0.03f, 0.08f});
    }
    b.Pop();
}

// A six-sided cone with an upright door board. At the board's top, halfway up, the cone has
// narrowed to half of r while the board stands at 0.8 r, so it shows in front of the slope.
void Tent(MeshBuilder& b, Vec3 at, float r, float h, Color colour) {
    b.Push(Mat4::Translate(at));
    b.SetColor(colour);
    b.Frustum(6, r, 0.0f, 0, h, 30);
    b.SetColor(Palette::DarkWood);
    b.Box({0, h * 0.25f, -r * 0.8f}, {r * 0.35f, h * 0.5f, 0.02f});
    b.Pop();
}

// Draws the unit camps, each with its own body and tier 1 addition, then gives them the same
// pennant and gold ground ring. A kind without a case here gets just those trims, which leaves
// nothing at tier 0.
void Camp(MeshBuilder& b, BuildingKind kind, int tier, Side side) {
    switch (kind) {
        case BuildingKind::PeasantHut:
            House(b, {0, 0, 0.1f}, 0.55f, 0.45f, 0.3f, Palette::Cloth, Palette::Straw);
            if (tier >= 1) House(b, {-0.42f, 0, -0.3f}, 0.3f, 0.28f, 0.22f, Palette::Cloth, Palette::Straw);
            b.SetColor(Palette::Wood);
            b.Box({0.42f, 0.2f, -0.35f}, {0.03f, 0.4f, 0.03f});
            break;
        case BuildingKind::ArcheryRange:
            Tent(b, {-0.2f, 0, 0.2f}, 0.38f, 0.55f, Palette::Team(side));
            // Straw target.
            b.SetColor(Palette::Straw);
            // The quarter turn about x makes the disc face along z. Its low end comes to the
            // front, which is why the red centre is added from -0.05 to -0.04, just beyond the
            // straw.
            b.Push(Mat4::Translate({0.38f, 0.3f, -0.25f}) * Mat4::Rotate(Quat::Euler(90, 0, 0)));
            b.Frustum(10, 0.2f, 0.2f, -0.04f, 0.04f);
            b.SetColor(Palette::Roof);
            b.Frustum(10, 0.1f, 0.1f, -0.05f, -0.04f, 0, false);
            b.Pop();
            if (tier >= 1) Tent(b, {0.35f, 0, 0.4f}, 0.24f, 0.4f, Palette::TeamDark(side));
            break;
        case BuildingKind::AxeCamp:
            Tent(b, {0.15f, 0, 0.25f}, 0.36f, 0.5f, Palette::TeamDark(side));
            b.SetColor(Palette::DarkWood);
            b.Push(Mat4::Translate({-0.3f, 0, -0.25f}));
            b.Frustum(8, 0.17f, 0.16f, 0, 0.2f);
            b.Pop();
            b.SetColor(Palette::Iron);
            b.Box({-0.3f, 0.28f, -0.25f}, {0.03f, 0.16f, 0.14f});
            if (tier >= 1) Tent(b, {-0.4f, 0, 0.35f}, 0.22f, 0.36f, Palette::Team(side));
            break;
        case BuildingKind::BearDen:
            // A low rocky mound with the den's mouth at the front.
            b.SetColor(Palette::DarkStone);
            b.Push(Mat4::Translate({0, 0, 0.1f}));
            // The two frustums meet at height 0.3 with the same radius of 0.4 and the same turn,
            // so the mound has no step between them.
            b.Frustum(7, 0.55f, 0.4f, 0, 0.3f, 10);
            b.Frustum(7, 0.4f, 0.0f, 0.3f, 0.55f, 10, false);
            b.Pop();
            b.SetColor(Palette::DarkWood);
            b.Box({0, 0.15f, -0.38f}, {0.3f, 0.3f, 0.04f});
            if (tier >= 1) {
                b.SetColor(Palette::Stone);
                b.Sphere({0.45f, 0.16f, -0.3f}, 0.16f, 5, 3);
            }
            break;
        case BuildingKind::ValkyrieHall:
            House(b, {0, 0, 0.1f}, 0.62f, 0.5f, 0.38f, Palette::Stone, Palette::Team(side));
            b.SetColor(Palette::Cloth);
            // Runs for s = -1 and s = 1 and mirrors one wing to the other side of the hall by the
            // sign of x.
            for (int s = -1; s <= 1; s += 2) {
                const float x = 0.34f * static_cast<float>(s);
                b.TwoSided(
                    {{x, 0.5f, 0.1f}, {x + 0.3f * static_cast<float>(s), 0.85f, 0.0f}, {x, 0.75f, -0.05f}},
                    {0, 0, -1});
            }
            break;
        default:
            break;
    }
    if (tier >= 1) Pennant(b, {-0.5f, 0, 0.45f}, 0.7f, side);
    if (tier >= 2) {
        b.SetColor(Palette::Gold);
        b.Frustum(6, 0.76f, 0.74f, 0, 0.04f, 30);
    }
}

}  // namespace

const char* BuildingKindName(BuildingKind kind) {
    // The names follow the order of BuildingKind, which is used as the index. When a kind is
    // added, its name must go in the same place: raising the count alone leaves a null entry, and
    // BuildBuildingMesh makes a std::string from the result.
    static const char* names[kBuildingKindCount] = {"Farm",         "Blacksmith", "WarDrums", "Sanctuary",
                                                    "Banner",       "Watchtower", "Catapult", "PeasantHut",
                                                    "ArcheryRange", "AxeCamp",    "BearDen",  "ValkyrieHall"};
    const int i = static_cast<int>(kind);
    // A value outside the enum, which a cast can produce, gives "?" instead of reading past the
    // array.
    return i >= 0 && i < kBuildingKindCount ? names[i] : "?";
}

int BuildingTier(int tileLevel) {
    // Two levels share a tier: 0 and 1 give tier 0, 2 and 3 give tier 1, and 4 and above stay at
    // tier 2. Negative levels end at 0.
    return std::clamp(tileLevel / 2, 0, kBuildingTiers - 1);
}

std::shared_ptr<engine::Mesh> BuildBuildingMesh(BuildingKind kind, int tier, Side side) {
    // The building functions use the tier directly in sizes and part counts, so it is limited
    // here, before the mesh name is made from it as well.
    tier = std::clamp(tier, 0, kBuildingTiers - 1);
    MeshBuilder b(std::string(BuildingKindName(kind)) + "/" + std::to_string(tier));
    switch (kind) {
        case BuildingKind::Farm:
            Farm(b, tier, side);
            break;
        case BuildingKind::Blacksmith:
            Blacksmith(b, tier, side);
            break;
        case BuildingKind::WarDrums:
            WarDrums(b, tier, side);
            break;
        case BuildingKind::Sanctuary:
            Sanctuary(b, tier, side);
            break;
        case BuildingKind::Banner:
            Banner(b, tier, side);
            break;
        case BuildingKind::Watchtower:
            Watchtower(b, tier, side);
            break;
        case BuildingKind::Catapult:
            Catapult(b, tier, side);
            break;
        default:
            // The unit camps share one function, so kinds not named above go there together with
            // their kind.
            Camp(b, kind, tier, side);
            break;
    }
    return b.Take();
}

}  // namespace game::models
