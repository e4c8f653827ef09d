/*
 * Picks the ring neighbour that leads towards a target: by distance when the target lies in this
 * node's own stored quadrant, otherwise by the way round the ring to the target's quadrant.
 */
#include "game/combat/NavNode.h"

#include "engine/scene/Node.h"

namespace game {

int NavNode::QuadrantOf(engine::Vec3 local) {
    if (local.z > 0) return local.x > 0 ? 1 : 3;
    return local.x > 0 ? 2 : 4;
}

NavNode* NavNode::GetNavNodeDirection(engine::Vec3 targetPos) const {
    const engine::Node* parent = node() ? node()->Parent() : nullptr;
    const engine::Vec3 local = parent ? parent->InverseTransformPoint(targetPos) : targetPos;
    const int target = QuadrantOf(local);
    NavNode* clockwise = clockwiseNeighbour.Get();
    NavNode* counter = counterClockwiseNeighbour.Get();
    if (target == quadrant) {
        if (!clockwise || !counter) return clockwise ? clockwise : counter;
        const float toClockwise = (clockwise->node()->Position() - targetPos).SqrLength();
        const float toCounter = (counter->node()->Position() - targetPos).SqrLength();
        return toClockwise < toCounter ? clockwise : counter;
    }
    // Clockwise the quadrants run 1, 2, 4, 3. A quadrant next door is reached the short way; the
    // opposite one is equally far both ways, and there 1 and 3 go counter-clockwise, 2 and 4
    // clockwise.
    bool goClockwise = true;
    switch (quadrant) {
        case 1:
            goClockwise = target == 2;
            break;
        case 2:
            goClockwise = target != 1;
            break;
        case 3:
            goClockwise = target == 1;
            break;
        case 4:
            goClockwise = target != 2;
            break;
        default:
            break;
    }
    return goClockwise ? clockwise : counter;
}

}  // namespace game
