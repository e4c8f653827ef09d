#include "game/board/KingSightCone.h"

#include <cmath>

#include "engine/physics/PrismCollider.h"
#include "engine/scene/Node.h"

namespace game {

KingSightCone::Mesh KingSightCone::BuildTriggerMesh(float angleDeg, float w, float h, float L) {
    const float s = std::sin(angleDeg * engine::kDeg2Rad);
    const float c = std::cos(angleDeg * engine::kDeg2Rad);
    Mesh mesh;
    mesh.vertices = {{w, 0, 0},  {w, h, 0},  {s * L + w, 0, c * L},  {s * L + w, h, c * L},
                     {-w, 0, 0}, {-w, h, 0}, {-s * L - w, 0, c * L}, {-s * L - w, h, c * L}};
    mesh.triangles = {0, 1, 2, 2, 1, 3, 5, 4, 6, 5, 6, 7};
    return mesh;
}

KingSightCone::Mesh KingSightCone::BuildVisibleMesh(float angleDeg, float w, float L) {
    const float s = std::sin(angleDeg * engine::kDeg2Rad);
    const float c = std::cos(angleDeg * engine::kDeg2Rad);
    Mesh mesh;
    mesh.vertices = {{w, 0, 0}, {s * L + w, 0, c * L}, {-w, 0, 0}, {-s * L - w, 0, c * L}};
    mesh.triangles = {1, 0, 2, 1, 2, 3};
    mesh.uv = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    return mesh;
}

engine::PrismShape KingSightCone::TriggerShape(const Mesh& trigger) {
    return engine::PrismShape::FromPoints(trigger.vertices);
}

void KingSightCone::Start() {
    if (!meshCollider) meshCollider = node()->GetComponent<engine::PrismCollider>();
    m = BuildTriggerMesh(angle, width, height, length);
    coneM = BuildVisibleMesh(angle, width, length);
    if (engine::PrismCollider* collider = meshCollider.Get()) collider->SetShape(TriggerShape(m));
}

}  // namespace game
