#include "game/combat/UnitFormation.h"

#include <cmath>

#include "engine/math/Transcendental.h"

namespace game {

engine::Vec3 UnitFormation::GetFilledCirclePos(int index, int count, float radius) {
    if (count <= 0) return {};
    const float distance = radius * std::sqrt(static_cast<float>(index) / static_cast<float>(count));
    const float angle = static_cast<float>(index) * formationRotationPart;
    return {distance * engine::Cos(angle), 0.0f, distance * engine::Sin(angle)};
}

}  // namespace game
