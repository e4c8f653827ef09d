#pragma once
// Slot offsets inside a group of units: a filled disc in a sunflower layout, so that any number of
// members spreads evenly and slot 0 is the centre.
#include "engine/math/Vec.h"

namespace game {

class UnitFormation {
public:
    // The golden angle, pi x (3 - sqrt 5): successive slots never line up.
    static constexpr float formationRotationPart = 2.39996314f;

    // Offset of member `index` of `count` on a disc of `radius`: distance radius x sqrt(index /
    // count), angle index x the golden angle. Index `count` lies on the rim.
    static engine::Vec3 GetFilledCirclePos(int index, int count, float radius);
};

}  // namespace game
