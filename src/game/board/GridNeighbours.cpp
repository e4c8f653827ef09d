/*
 * Measures one cell against every other in a single pass. The cell itself is skipped by index, so
 * a second cell at the same spot still counts as a neighbour.
 */
#include "game/board/GridNeighbours.h"

namespace game {

std::vector<int> FindNeighbours(const std::vector<engine::Vec3>& positions, int index, float maxDistance) {
    std::vector<int> result;
    if (index < 0 || index >= static_cast<int>(positions.size())) return result;
    const engine::Vec3 self = positions[static_cast<size_t>(index)];
    for (int i = 0; i < static_cast<int>(positions.size()); ++i) {
        if (i == index) continue;
        if (engine::Vec3::Distance(positions[static_cast<size_t>(i)], self) < maxDistance)
            result.push_back(i);
    }
    return result;
}

}  // namespace game
