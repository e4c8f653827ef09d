/*
 * Keeps walkers on a ring around the island centre using plain circle geometry. Each public
 * operation takes its settings and centre from Current, works on the offset from that centre, and
 * returns a world position. Clamp and ClampInner move a point along its own radius, while
 * GetCirclePosToTarget turns the walker's direction step by step towards a goal.
 */
#include "game/combat/PseudoNav.h"

#include <cmath>

#include "engine/math/Transcendental.h"
#include "engine/scene/Node.h"

namespace game {
namespace {

// Below this a horizontal offset has no direction.
constexpr float kNoDirection = 0.00001f;

// q at `distance` from c along the horizontal direction of q - c, q's height kept.
engine::Vec3 AtDistance(engine::Vec3 c, engine::Vec3 q, engine::Vec2 offset, float length, float distance) {
    // The division needs a length above 0; Clamp returns early for the centre itself.
    const engine::Vec2 d = offset / length * distance;
    return {c.x + d.x, q.y, c.z + d.y};
}

// a turned towards b by at most maxRadians; lengths are not kept (only the direction is used).
engine::Vec2 RotateTowards(engine::Vec2 a, engine::Vec2 b, float maxRadians) {
    if (a.Length() <= kNoDirection) return b;
    if (b.Length() <= kNoDirection) return a;
    const float from = engine::Atan2(a.y, a.x);
    // From 170 to -170 degrees the raw difference is -340, which the loops below turn into 20.
    float delta = engine::Atan2(b.y, b.x) - from;
    // Shortest way round; exactly opposite turns counter-clockwise.
    const float pi = 3.14159265358979f;
    while (delta > pi) delta -= 2 * pi;
    while (delta <= -pi) delta += 2 * pi;
    if (delta > maxRadians) delta = maxRadians;
    if (delta < -maxRadians) delta = -maxRadians;
    const float angle = from + delta;
    return {engine::Cos(angle), engine::Sin(angle)};
}

}  // namespace

PseudoNav::Ring PseudoNav::Current() {
    // Static because Ring keeps a reference to it. Without a service the default radii apply
    // around the world origin.
    static const PseudoNav fallback;
    const PseudoNav* nav = Instance();
    if (!nav) return {fallback, {}};
    return {*nav, nav->node() ? nav->node()->Position() : engine::Vec3{}};
}

engine::Vec3 PseudoNav::Center() {
    return Current().center;
}

engine::Vec3 PseudoNav::Clamp(engine::Vec3 p) {
    const auto [nav, c] = Current();
    const engine::Vec2 offset = (p - c).XZ();
    const float length = offset.Length();
    if (length <= 0.0f) return {c.x, p.y, c.z};
    if (length < nav.clamp.x) return AtDistance(c, p, offset, length, nav.clamp.x);
    if (length > nav.clamp.y) return AtDistance(c, p, offset, length, nav.clamp.y);
    return p;
}

engine::Vec3 PseudoNav::ClampInner(engine::Vec3 p) {
    const auto [nav, c] = Current();
    const float limit = nav.clamp.x - 1.0f;
    const engine::Vec2 offset = (p - c).XZ();
    const float length = offset.Length();
    if (length <= limit) return p;
    return AtDistance(c, p, offset, length, limit);
}

engine::Vec3 PseudoNav::GetCirclePosToTarget(engine::Vec3 myPos, engine::Vec3 targetPos,
                                             engine::Vec3 formationPos) {
    const auto [nav, c] = Current();
    const engine::Vec2 toTarget = (targetPos - c).XZ();
    const engine::Vec2 u = toTarget.Length() < kNoDirection ? engine::Vec2{} : toTarget.Normalized();
    const engine::Vec2 goal = formationPos.XZ() + u * nav.mag;
    // For a target due +x, a zero formation offset and a walker due +z, the goal is (5.759, 0) and
    // the direction turns from 90 to 72 degrees, giving about (1.78, 5.48) from the centre.
    const engine::Vec2 w = RotateTowards((myPos - c).XZ(), goal, kMaxDetourTurn).Normalized();
    const float r = engine::Vec3{goal.x, formationPos.y, goal.y}.Length();
    return {c.x + w.x * r, myPos.y, c.z + w.y * r};
}

}  // namespace game
