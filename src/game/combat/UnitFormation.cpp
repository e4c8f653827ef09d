#include "game/combat/UnitFormation.h"

#include <cmath>

namespace game {

engine::Vec3 UnitFormation::GetFilledCirclePos(int index, int count, float radius) {
    if (count <= 0) return {};
    const float distance = radius * std::sqrt(static_cast<float>(index) / static_cast<float>(count));
    const float angle = static_cast<float>(index) * formationRotationPart;
    return {distance * std::cos(angle), 0.0f, distance * std::sin(angle)};
}

}  // namespace game
