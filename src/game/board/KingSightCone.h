#pragma once
// The king's wedge of sight. Its trigger volume turns with the spinning part and meets only the
// cells' volumes; every entry into a cell is one look. Both meshes are built once, before the
// first frame, from the authored angle, width, height and length.
#include <vector>

#include "engine/math/Vec.h"
#include "engine/physics/Shapes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class PrismCollider;
}

namespace game {

class KingSightCone : public engine::Component {
public:
    struct Mesh {
        std::vector<engine::Vec3> vertices;
        std::vector<int> triangles;
        std::vector<engine::Vec2> uv;
    };

    // --- authored; local coordinates, z forward, y up ---
    float angle = 30;    // degrees the wedge opens on each side
    float width = 0.1f;  // half the width at the king
    float height = 1;
    float length = 6;

    // The trigger volume on this node (found there when not set) and its mesh; the visible cone.
    engine::Handle<engine::PrismCollider> meshCollider;
    Mesh m;
    Mesh coneM;

    // Eight corners: a wedge 2w wide at the king opening by `angle` on each side out to L, h high.
    static Mesh BuildTriggerMesh(float angleDeg, float w, float h, float L);
    // The flat visible wedge on the ground.
    static Mesh BuildVisibleMesh(float angleDeg, float w, float L);
    // The solid volume the trigger mesh spans.
    static engine::PrismShape TriggerShape(const Mesh& trigger);

    // Builds both meshes and hands the volume to the trigger, once.
    void Start() override;
};

}  // namespace game
