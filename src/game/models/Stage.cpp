/*
 * Sets up the scene around a board: Build makes the camera, sea and island, and SeatBoards raises
 * the boards and gives them their sockets. Meshes and materials come from the shared ModelLibrary,
 * except the sockets mesh, which is built for each board from its own cells.
 */
#include "game/models/Stage.h"

#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/board/Grid.h"
#include "game/board/GridElement.h"
#include "game/models/ModelLibrary.h"
#include "game/models/WorldModels.h"

namespace game::models {
namespace {

constexpr const char* kSockets = "CellSockets";

void Model(engine::Scene& scene, const char* name, engine::Node* parent, float height,
           std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material) {
    engine::Node* n = scene.CreateNode(name, parent);
    n->SetLocalPosition({0, height, 0});
    auto* r = n->AddComponent<engine::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(std::move(material));
}

}  // namespace

engine::Camera* Stage::Build(engine::Scene& scene, engine::Node* parent) {
    ModelLibrary& models = ModelLibrary::Instance();
    auto* camera = scene.CreateNode("Main Camera", parent)->AddComponent<engine::Camera>();
    camera->backgroundColor = Palette::Sea;
    Model(scene, "Sea", parent, kSeaHeight, models.Sea(), models.SeaMaterial());
    Model(scene, "Island", parent, kGroundHeight, models.Island(), models.GroundMaterial());
    return camera;
}

void Stage::SeatBoards(engine::Scene& scene) {
    for (Grid* grid : scene.FindComponents<Grid>(true)) {
        engine::Node* board = grid->node();
        engine::Vec3 p = board->Position();
        // Only a board at exactly y = 0 is lifted, so one already seated, or placed at another
        // height, stays where it is.
        if (p.y == 0) board->SetPosition({p.x, kGroundHeight, p.z});
        // The sockets node marks a board as done. Its mesh is not rebuilt here, so the cells must
        // be in the grid before the first call.
        if (board->FindChild(kSockets)) continue;
        // The cells stay hidden until a battle's intro raises them; their sockets show the board
        // in the menu meanwhile.
        std::vector<engine::Vec3> cells;
        for (const auto& cell : grid->elements)
            if (const GridElement* c = cell.Get()) cells.push_back(c->node()->LocalPosition());
        ModelLibrary& models = ModelLibrary::Instance();
        Model(scene, kSockets, board, 0, BuildBoardSocketsMesh(cells), models.GroundMaterial());
    }
}

}  // namespace game::models
