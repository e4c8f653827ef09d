#pragma once
// What every battle is played on: the placement camera, the sea and the island, with the board
// seated on the island's plateau (at kGroundHeight, where units stand and land).
namespace engine {
class Camera;
class Node;
class Scene;
}  // namespace engine

namespace game::models {

class Stage {
public:
    // The camera's pose: up and behind the board, looking down 55 degrees.
    static constexpr float kCameraHeight = 20.68f;
    static constexpr float kCameraBack = -10.08f;
    static constexpr float kCameraPitch = 55;
    // The orthographic size the game is shown with.
    static constexpr float kCameraSize = 10.5f;

    // Builds the stage under `parent` and answers its camera.
    static engine::Camera* Build(engine::Scene& scene, engine::Node* parent, float cameraSize);
    // Lifts boards made at the origin onto the plateau.
    static void SeatBoards(engine::Scene& scene);
};

}  // namespace game::models
