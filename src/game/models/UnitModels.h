#pragma once
// One low-poly figure per unit card, side and level tier, with its poses baked as up to five pose
// targets for the Unit shader ("_Clip1Weight".."_Clip5Weight"). Units face +z and stand on y = 0,
// in their side's colours; higher tiers are a little larger and wear gold. The pose slots follow
// the blend-shape animation styles:
//   Peasant, Bear, Valkyrie  1, 2: the two halves of a step  3: the walking bob
//                            4: the wind-up  5: the blow (a chain that fades back to rest)
//   AxeThrower               1, 2: steps  3: reach back  4: over the head  5: the throw
//   Archer                   1: bow raised  2: string drawn  3: full draw, each adding to the last
//   KingUnit                 as Peasant, a larger figure with a crown and a great sword
#include <memory>

#include "engine/render/Mesh.h"
#include "game/models/Palette.h"

namespace game::models {

enum class UnitKind { Peasant, Archer, AxeThrower, Bear, Valkyrie, KingUnit };
constexpr int kUnitKindCount = 6;
const char* UnitKindName(UnitKind kind);

// Tier 0 to 2 (BuildingTier gives it for a tile level). The figure carries a coarser twin with the
// same poses (Mesh::lowDetail), drawn while a world unit covers fewer than kLowDetailBelow screen
// pixels: the battle, the placement and the menu on a 720 x 1280 screen (47 to 61 pixels a
// world unit), not the close-ups nor sharper screens. The twin has a coarser one of its own,
// drawn below kBattleDetailBelow: a battle the camera frames wider than the placement (a crowd
// spread over the island, up to 49 pixels a unit there), not the placement itself (58).
std::shared_ptr<engine::Mesh> BuildUnitMesh(UnitKind kind, Side side, int tier = 0);
constexpr float kLowDetailBelow = 64;
constexpr float kBattleDetailBelow = 54;

}  // namespace game::models
