#pragma once
// The island and what stands on and around it: the hex cells, the island with its beach and the
// sea, the king's sight cone, boats with small and large hulls, and the projectiles.
// Sizes follow the board's layout: cells 1.7 apart (corner radius 0.98, a corner towards +z),
// the beach at 5 to 7 from the centre, boats landing 8.5 out.
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "game/models/Palette.h"

namespace game::models {

// Heights of the battle's ground: the island's grass, where cells and units stand, and the sea.
inline constexpr float kGroundHeight = 3.22f;
inline constexpr float kSeaHeight = 2.1f;
inline constexpr float kIslandRadius = 7.2f;
// Within this radius the island's beach stands above the sea at every angle (its wobble included).
inline constexpr float kSeaInnerRadius = kIslandRadius + 0.1f;

// One hexagonal board cell, its top at y = 0; light, so the "_Color" tint shows.
std::shared_ptr<engine::Mesh> BuildHexCellMesh();
// The island: grass top at y = 0 (place it at kGroundHeight), cliffs and a sand beach down to
// the sea level, rocks and tufts; it covers the board's plateau.
std::shared_ptr<engine::Mesh> BuildIslandMesh();
// Flat hexagons set into the stone plateau where the board's cells stand (board-local
// positions), so a board whose cells have not risen yet still shows them.
std::shared_ptr<engine::Mesh> BuildBoardSocketsMesh(const std::vector<engine::Vec3>& cells);
// The sea around the island: lighter shallows near the shore fading into the open sea's colour
// (Palette::Sea, which the camera clears to), at y = 0; a ring from kSeaInnerRadius.
std::shared_ptr<engine::Mesh> BuildSeaMesh();
// The flat wedge the king sees, from the cone's own mesh (angle, half width, length).
std::shared_ptr<engine::Mesh> BuildSightConeMesh(float angleDeg, float width, float length);
// A boat in the side's colours; the large hull carries more and flies a bigger sail.
std::shared_ptr<engine::Mesh> BuildBoatMesh(Side side, bool large);
// Height of a boat's deck above its origin (the waterline).
float BoatDeckHeight(bool large);

enum class ProjectileKind { Arrow, Axe, Stone, Bolt };
// Flying along +z.
std::shared_ptr<engine::Mesh> BuildProjectileMesh(ProjectileKind kind);

}  // namespace game::models
