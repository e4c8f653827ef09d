/*
 * Builds the king's sight wedge twice from the same authored sizes, once as a solid trigger and
 * once as a flat visible mesh. Start looks for the components that were not set, fills both
 * meshes, then hands the shape to the collider and the mesh to the renderer.
 */
#include "game/board/KingSightCone.h"

#include <cmath>

#include "engine/math/Transcendental.h"
#include "engine/physics/PrismCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"

namespace game {

void KingSightCone::BuildTriggerMesh(engine::Mesh& mesh, float angleDeg, float w, float h, float L) {
    const float s = engine::Sin(angleDeg * engine::kDeg2Rad);
    const float c = engine::Cos(angleDeg * engine::kDeg2Rad);
    // With the default sizes the far right edge lies at x = 6 sin 30 + 0.1 = 3.1 and z = 6 cos 30,
    // about 5.2.
    mesh.vertices = {{w, 0, 0},  {w, h, 0},  {s * L + w, 0, c * L},  {s * L + w, h, c * L},
                     {-w, 0, 0}, {-w, h, 0}, {-s * L - w, 0, c * L}, {-s * L - w, h, c * L}};
    // Triangles cover just the two side walls; TriggerShape works from the points alone.
    mesh.indices = {0, 1, 2, 2, 1, 3, 5, 4, 6, 5, 6, 7};
    mesh.uv.clear();
    mesh.MarkChanged();
}

void KingSightCone::BuildVisibleMesh(engine::Mesh& mesh, float angleDeg, float w, float L) {
    const float s = engine::Sin(angleDeg * engine::kDeg2Rad);
    const float c = engine::Cos(angleDeg * engine::kDeg2Rad);
    mesh.vertices = {{w, 0, 0}, {s * L + w, 0, c * L}, {-w, 0, 0}, {-s * L - w, 0, c * L}};
    mesh.indices = {1, 0, 2, 1, 2, 3};
    mesh.uv = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    mesh.MarkChanged();
}

engine::PrismShape KingSightCone::TriggerShape(const engine::Mesh& trigger) {
    return engine::PrismShape::FromPoints(trigger.vertices);
}

void KingSightCone::Start() {
    if (!meshCollider) meshCollider = node()->GetComponent<engine::PrismCollider>();
    if (!meshFilter) {
        for (engine::Node* child : node()->Children())
            if (auto* renderer = child->GetComponentInChildren<engine::MeshRenderer>(true)) {
                meshFilter = renderer;
                break;
            }
    }
    engine::MeshRenderer* visible = meshFilter.Get();
    if (!m) m = std::make_shared<engine::Mesh>("SightCone");
    // A mesh already on the renderer is rewritten in place, so whoever shares it gets the wedge as
    // well.
    if (!coneM)
        coneM = visible && visible->mesh ? visible->mesh : std::make_shared<engine::Mesh>("SightConeVisible");
    BuildTriggerMesh(*m, angle, width, height, length);
    BuildVisibleMesh(*coneM, angle, width, length);
    if (engine::PrismCollider* collider = meshCollider.Get()) collider->SetShape(TriggerShape(*m));
    if (visible) visible->mesh = coneM;
}

}  // namespace game
