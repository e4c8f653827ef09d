/*
 * Turns a member index into an offset on a flat disc in x and z, with y at 0. Directions of the
 * first 256 indices come from a table filled on first use; others are worked out on the spot.
 */
#include "game/combat/UnitFormation.h"

#include <array>
#include <cmath>

#include "engine/math/Transcendental.h"

namespace game {
namespace {

struct Direction {
    float cos, sin;
};

Direction DirectionOf(int index) {
    const float angle = static_cast<float>(index) * UnitFormation::formationRotationPart;
    return {engine::Cos(angle), engine::Sin(angle)};
}

// The slots' directions depend on the index alone; every unit asks for its own slot each frame.
constexpr int kKnownSlots = 256;
const std::array<Direction, kKnownSlots>& KnownDirections() {
    static const std::array<Direction, kKnownSlots> table = [] {
        std::array<Direction, kKnownSlots> t{};
        for (int i = 0; i < kKnownSlots; ++i) t[static_cast<size_t>(i)] = DirectionOf(i);
        return t;
    }();
    return table;
}

}  // namespace

engine::Vec3 UnitFormation::GetFilledCirclePos(int index, int count, float radius) {
    if (count <= 0) return {};
    // The square root keeps the density even. With count 20 and radius 2, index 5 lies at 2 x
    // sqrt(0.25) = 1 and index 45 at 3, outside the disc.
    const float distance = radius * std::sqrt(static_cast<float>(index) / static_cast<float>(count));
    const Direction d = index >= 0 && index < kKnownSlots ? KnownDirections()[static_cast<size_t>(index)]
                                                          : DirectionOf(index);
    return {distance * d.cos, 0.0f, distance * d.sin};
}

}  // namespace game
