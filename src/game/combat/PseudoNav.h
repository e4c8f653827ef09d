#pragma once
// Walking on the ring-shaped island without a navigation mesh: points are clamped radially into the
// walkable ring around the island centre (this service's position), and a unit far from its goal
// walks a detour arc around the king's plateau instead of cutting across it. Every operation works
// on the horizontal plane and passes heights through.
#include "engine/math/Vec.h"
#include "framework/singletons/SingletonCreate.h"

namespace game {

class PseudoNav : public framework::SingletonCreate<PseudoNav> {
public:
    // The greatest turn of the detour direction per evaluation: 18 degrees.
    static constexpr float kMaxDetourTurn = 0.31415927f;

    engine::Vec2 clamp{4.5f, 6.5f};  // inner and outer radius of the walkable ring
    float mag = 5.759f;              // radius of the walking circle of detours

    // p moved radially so that its distance from the centre lies within [clamp.x, clamp.y]; the
    // centre itself stays where it is.
    static engine::Vec3 Clamp(engine::Vec3 p);
    // p moved radially to at most clamp.x - 1 from the centre (the king's plateau); nearer points
    // stay.
    static engine::Vec3 ClampInner(engine::Vec3 p);
    // The next point of the detour from myPos towards the formation slot formationPos (an offset)
    // on the side of targetPos: at most 18 degrees of arc further round, on the circle through the
    // goal, at myPos's height.
    static engine::Vec3 GetCirclePosToTarget(engine::Vec3 myPos, engine::Vec3 targetPos,
                                             engine::Vec3 formationPos);

    // The island centre.
    static engine::Vec3 Center();

private:
    // The settings and the island centre from one lookup of the service.
    struct Ring {
        const PseudoNav& nav;
        engine::Vec3 center;
    };
    static Ring Current();
};

}  // namespace game
