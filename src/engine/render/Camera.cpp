/*
 * Maps between world space, the view and screen pixels for an orthographic camera, and lists the
 * camera in its scene's RenderWorld while enabled. Nothing is cached, so a result holds only until
 * the node, the fields or the Screen change.
 */
#include "engine/render/Camera.h"

#include "engine/render/RenderWorld.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

float Camera::aspect() const {
    return aspectOverride > 0 ? aspectOverride : Screen::aspect();
}

Mat4 Camera::ViewMatrix() const {
    // The inverse of the camera's rigid transform (its scale does not zoom).
    return Mat4::TRS(node()->Position(), node()->Rotation(), Vec3::One()).Inverse();
}

Mat4 Camera::ProjectionMatrix() const {
    const float h = orthographicSize, w = orthographicSize * aspect();
    return Mat4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
}

// With size 5 and aspect 2 the view is 20 wide, so view x = 5 gives 0.75. Points outside the view
// are not clamped, and z stays a distance.
Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 view = ViewMatrix().MultiplyPoint(world);
    const float h = orthographicSize, w = orthographicSize * aspect();
    return {view.x / (2 * w) + 0.5f, view.y / (2 * h) + 0.5f, view.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(Screen::width()), v.y * static_cast<float>(Screen::height()), v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const float h = orthographicSize, w = orthographicSize * aspect();
    const float vx = (screen.x / static_cast<float>(Screen::width()) - 0.5f) * 2 * w;
    const float vy = (screen.y / static_cast<float>(Screen::height()) - 0.5f) * 2 * h;
    const Node* n = node();
    return n->Position() + n->Right() * vx + n->Up() * vy + n->Forward() * screen.z;
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    return Ray(ScreenToWorldPoint({screen.x, screen.y, nearClipPlane}), node()->Forward());
}

// Measured vertically; it holds along x only while the aspect matches the Screen's.
float Camera::WorldUnitsPerPixel() const {
    return 2 * orthographicSize / static_cast<float>(Screen::height());
}

Camera* Camera::Main(Scene& scene) {
    for (Camera* c : scene.System<RenderWorld>().cameras.Items())
        if (c->isMain && c->IsActiveAndEnabled()) return c;
    return nullptr;
}

void Camera::OnEnable() {
    scene()->System<RenderWorld>().cameras.Add(this);
}
void Camera::OnDisable() {
    scene()->System<RenderWorld>().cameras.Remove(this);
}

}  // namespace engine
