#pragma once
// An orthographic camera on a node: it looks along the node's forward (+z) with the node's up.
// Screen points are in pixels of the Screen, origin at the bottom left, y up; their z is the
// distance in front of the camera along its forward axis.
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/physics/Ray.h"
#include "engine/scene/Component.h"

namespace engine {

class Scene;

class Camera : public Component {
public:
    // Half the height of the view, in world units.
    float orthographicSize = 5;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    // Width / height; 0 follows the Screen.
    float aspectOverride = 0;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    // The camera the game renders; the first main camera found in scene order wins.
    bool isMain = true;

    float aspect() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    Mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

    Vec3 WorldToScreenPoint(Vec3 world) const;
    // x and y between 0 and 1 across the view.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // Starts on the near plane and runs along the camera's forward.
    Ray ScreenPointToRay(Vec2 screen) const;
    // World units per screen pixel.
    float WorldUnitsPerPixel() const;

    // The scene's main camera: the first enabled one, on an active node, with isMain; null when
    // there is none.
    static Camera* Main(Scene& scene);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
