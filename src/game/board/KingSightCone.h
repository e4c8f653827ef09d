#pragma once
// The king's wedge of sight. Its trigger volume turns with the spinning part and meets only the
// cells' volumes; every entry into a cell is one look. Both meshes are built once, before the
// first frame, from the authored angle, width, height and length.
#include <memory>

#include "engine/physics/Shapes.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class MeshRenderer;
class PrismCollider;
}  // namespace engine

namespace game {

class KingSightCone : public engine::Component {
public:
    // --- authored; local coordinates, z forward, y up ---
    float angle = 30;    // degrees the wedge opens on each side
    float width = 0.1f;  // half the width at the king
    float height = 1;
    float length = 6;

    // The trigger volume on this node and its mesh; the visible cone's renderer among the children
    // and its mesh. Renderers and colliders not set are found there; meshes not there are made.
    engine::Handle<engine::PrismCollider> meshCollider;
    std::shared_ptr<engine::Mesh> m;
    engine::Handle<engine::MeshRenderer> meshFilter;
    std::shared_ptr<engine::Mesh> coneM;

    // Eight corners: a wedge 2w wide at the king opening by `angle` on each side out to L, h high.
    static void BuildTriggerMesh(engine::Mesh& mesh, float angleDeg, float w, float h, float L);
    // The flat visible wedge on the ground.
    static void BuildVisibleMesh(engine::Mesh& mesh, float angleDeg, float w, float L);
    // The solid volume the trigger mesh spans.
    static engine::PrismShape TriggerShape(const engine::Mesh& trigger);

    // Builds both meshes and hands the volume to the trigger, once.
    void Start() override;
};

}  // namespace game
