#pragma once
// A body moved by code. MovePosition / MoveRotation (called from FixedUpdate) take effect in the
// physics step that follows, before the triggers are tested, so the colliders on the body's node
// and its children meet the world at their new pose in that same step. The last call before a
// step wins. SetPosition / SetRotation place the node at once.
#include <optional>

#include "engine/math/Quat.h"
#include "engine/scene/Component.h"

namespace engine {

class KinematicBody : public Component {
public:
    Vec3 Position() const;
    Quat Rotation() const;
    void MovePosition(Vec3 world) { pendingPosition_ = world; }
    void MoveRotation(Quat world) { pendingRotation_ = world; }
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;
    void ApplyMoves();

    std::optional<Vec3> pendingPosition_;
    std::optional<Quat> pendingRotation_;
};

}  // namespace engine
