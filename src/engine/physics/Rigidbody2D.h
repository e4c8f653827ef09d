#pragma once
// A body of the 2D physics of screen-plane objects: a position in the x-y plane and an angle
// about z, in degrees. While simulated, a dynamic (non-kinematic) body drifts by its velocity
// and angular velocity every physics step; there is no gravity and nothing collides, since no
// game object needs more. Kinematic bodies move only by MovePosition / MoveRotation, applied in
// the next physics step (last call wins), or at once by SetPosition / SetRotation.
#include <optional>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody2D : public Component {
public:
    Vec2 position() const;
    float rotation() const;
    void MovePosition(Vec2 p) { pendingPosition_ = p; }
    void MoveRotation(float degrees) { pendingRotation_ = degrees; }
    void SetPosition(Vec2 p);
    void SetRotation(float degrees);

    Vec2 velocity;
    float angularVelocity = 0;  // degrees per second
    bool isKinematic = false;
    // An unsimulated body stays where it is and ignores pending moves.
    bool simulated = true;

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;
    void Step(float dt);

    std::optional<Vec2> pendingPosition_;
    std::optional<float> pendingRotation_;
};

}  // namespace engine
