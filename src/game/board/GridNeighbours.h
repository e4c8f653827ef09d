#pragma once
// Hex neighbours by distance: the board's cells are authored, not generated, so adjacency is found
// from their positions. With the authored spacing (neighbours 1.7 apart, the next ring beyond 2.9)
// a radius of 2 yields the up to six hexagonal neighbours.
#include <vector>

#include "engine/math/Vec.h"

namespace game {

inline constexpr float kNeighbourDistance = 2.0f;

// Indices of every other position strictly closer than `maxDistance` to positions[index] (straight
// line in 3D), in list order. An index outside the list has no neighbours.
std::vector<int> FindNeighbours(const std::vector<engine::Vec3>& positions, int index,
                                float maxDistance = kNeighbourDistance);

}  // namespace game
