#pragma once
// The models that stand on board cells: one per tile card, in three tiers that grow with the
// tile's level (tier 0 for the first levels, then 1 and 2: taller, more parts, gold trim).
// They stand on y = 0 within a cell (radius about 0.8), their front towards -z, where the camera
// looks from.
#include <memory>

#include "engine/render/Mesh.h"
#include "game/models/Palette.h"

namespace game::models {

enum class BuildingKind {
    Farm,
    Blacksmith,
    WarDrums,
    Sanctuary,
    Banner,
    Watchtower,
    Catapult,
    // The camps of the unit tiles.
    PeasantHut,
    ArcheryRange,
    AxeCamp,
    BearDen,
    ValkyrieHall,
};
constexpr int kBuildingKindCount = 12;
constexpr int kBuildingTiers = 3;
const char* BuildingKindName(BuildingKind kind);
// The tier shown at a tile level (levels count from 0).
int BuildingTier(int tileLevel);

std::shared_ptr<engine::Mesh> BuildBuildingMesh(BuildingKind kind, int tier, Side side = Side::Player);

}  // namespace game::models
