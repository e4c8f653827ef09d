#pragma once
// What every battle is played on: the camera, the sea and the island, with the board seated on
// the island's plateau (at kGroundHeight, where units stand and land).
namespace engine {
class Camera;
class Node;
class Scene;
}  // namespace engine

namespace game::models {

class Stage {
public:
    // Builds the stage under `parent` and answers its camera, which clears to the sea; whoever
    // drives the camera gives it its pose and size.
    static engine::Camera* Build(engine::Scene& scene, engine::Node* parent);
    // Lifts boards made at the origin onto the plateau.
    static void SeatBoards(engine::Scene& scene);
};

}  // namespace game::models
