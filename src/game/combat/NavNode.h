#pragma once
// A waypoint marker around the island, linked to its two neighbours on the ring. The quadrants are
// those of the parent's frame: 1 (z > 0, x > 0), 2 (z <= 0, x > 0), 3 (z > 0, x <= 0),
// 4 (z <= 0, x <= 0). The scene's nodes are scene data; the battle itself walks with PseudoNav.
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace game {

class NavNode : public engine::Component {
public:
    float range = 1;  // display radius
    engine::Handle<NavNode> clockwiseNeighbour;
    engine::Handle<NavNode> counterClockwiseNeighbour;
    int quadrant = 1;

    static int QuadrantOf(engine::Vec3 local);
    // The neighbour to walk to for a target at world position targetPos (either may be none).
    NavNode* GetNavNodeDirection(engine::Vec3 targetPos) const;
};

}  // namespace game
