#pragma once
// The camera as the game flow drives it: the camera controller on the stage's main camera, and the
// flow's camera moves and menu state bound to it.
namespace engine {
class Camera;
}

namespace game {

class CameraController;

// Puts the controller on `main` (which it then owns: pose, size and the interface camera) and
// binds the flow's camera hook and the controller's menu-state question to the game flow.
CameraController* BuildGameCamera(engine::Camera& main);

}  // namespace game
