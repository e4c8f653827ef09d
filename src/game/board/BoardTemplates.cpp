/*
 * Checks the authored board values, builds the board's node tree from them, and builds the
 * rotating part that sits on the king's tile. The board template hands its loaded values to
 * BuildBoard, which sets the collision rules, then creates the cells and lists each one in the
 * Grid. BuildSpinningPart needs a tile that is already in a scene, since it takes the scene from
 * it. Both builders hold a BuildScope while they add components and fill in their fields, so the
 * authored values are in place before the creation steps run.
 */
#include "game/board/BoardTemplates.h"

#include <algorithm>

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/KinematicBody.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrismCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateLibrary.h"
#include "game/board/EmptyTile.h"
#include "game/board/Grid.h"
#include "game/board/GridElement.h"
#include "game/board/KingSightCone.h"
#include "game/models/ModelLibrary.h"

namespace game {

void BoardValues::Cell::Read(engine::AssetReader& r) {
    r.Field("position", position);
    r.Optional("isKingTile", isKingTile);
}

void BoardValues::Read(engine::AssetReader& r) {
    // Hex rings up to radius 6 around the king; one cell of them is the king's.
    if (r.Field("cells", cells) && r.Size("cells", cells, 1, 127)) {
        // The size limit is the centre plus six rings: 1 + 3 x 6 x 7 = 127. Kings are counted only
        // once the list has been read with a legal size, so a missing list is not reported a
        // second time for lacking a king.
        const auto kings = std::count_if(cells.begin(), cells.end(), [](const Cell& c) { return c.isKingTile; });
        if (kings != 1) r.Fail("cells", "must hold exactly one king cell");
    }
    r.Field("clear", clear);
    r.Field("mutedColor", mutedColor);
    r.Optional("solidColor", solidColor);
    r.Field("highlightColor", highlightColor);
    r.Field("affectNeighbourColor", affectNeighbourColor);
    r.Field("lookedAtColor", lookedAtColor);
    r.Field("scaleAnim", scaleAnim);
}

void SetBoardCollisions(engine::LayerCollisionMatrix& matrix) {
    const int grid = engine::LayerMask::NameToLayer("Grid");
    const int sight = engine::LayerMask::NameToLayer("KingSight");
    // Both layers are set against every layer, themselves included, so no earlier setting for them
    // survives. The two rules agree on the pair they share: grid with sight is switched on from
    // either side, while grid with grid and sight with sight are off.
    for (int layer = 0; layer < engine::kLayerCount; ++layer) {
        matrix.SetCollision(grid, layer, layer == sight);
        matrix.SetCollision(sight, layer, layer == grid);
    }
}

engine::Node* BuildBoard(engine::Scene& scene, engine::Node* parent, const BoardValues& values) {
    // Set before the first cell's collider exists, so that no cell is tested under other rules.
    SetBoardCollisions(scene.System<engine::PhysicsWorld>().Matrix());
    engine::Scene::BuildScope build(scene);
    engine::Node* board = scene.CreateNode(kBoardTemplate, parent);
    auto* grid = board->AddComponent<Grid>();
    grid->scaleAnim = values.scaleAnim;
    const int gridLayer = engine::LayerMask::NameToLayer("Grid");
    const engine::PrismShape hexagon =
        engine::PrismShape::RegularPolygon(6, kCellCornerRadius, kCellVolumeBottom, kCellVolumeTop);
    // One hexagon model and one material for every cell; a corner towards +z, like the volume.
    const std::shared_ptr<engine::Mesh> hexMesh = models::ModelLibrary::Instance().Cell();
    const std::shared_ptr<engine::Material> material =
        engine::Material::Create(engine::ShaderKind::Lit, "GridElement");
    // The authored order is kept in the node names ("Cell 0", "Cell 1", ...) and in the Grid's
    // element list, so index i means the same cell in all three.
    for (size_t i = 0; i < values.cells.size(); ++i) {
        engine::Node* cellNode = scene.CreateNode("Cell " + std::to_string(i), board);
        cellNode->SetLocalPosition(values.cells[i].position);
        cellNode->SetLayer(gridLayer);
        auto* mesh = scene.CreateNode("Mesh", cellNode)->AddComponent<engine::MeshRenderer>();
        mesh->mesh = hexMesh;
        // Because the material is shared, a change made to it shows on all cells; a colour meant
        // for one cell must not be written here.
        mesh->SetSharedMaterial(material);
        scene.CreateNode("Sprite", cellNode)->AddComponent<engine::SpriteRenderer>();
        cellNode->AddComponent<engine::PrismCollider>()->SetShape(hexagon);
        auto* cell = cellNode->AddComponent<GridElement>();
        cell->isKingTile = values.cells[i].isKingTile;
        cell->clear = values.clear;
        cell->mutedColor = values.mutedColor;
        cell->solidColor = values.solidColor;
        cell->highlightColor = values.highlightColor;
        cell->affectNeighbourColor = values.affectNeighbourColor;
        cell->lookedAtColor = values.lookedAtColor;
        grid->elements.push_back(cell);
    }
    return board;
}

KingRotator* BuildSpinningPart(engine::Node& kingTile, engine::Node* kingModel,
                               const SpinningPartValues& values) {
    engine::Scene& scene = *kingTile.scene();
    // The creation steps wait for the authored values.
    engine::Scene::BuildScope build(scene);
    engine::Node* part = scene.CreateNode("Rotator", &kingTile);
    // The collision rules go by layer, so this is what lets the cone meet the cells.
    part->SetLayer(engine::LayerMask::NameToLayer("KingSight"));
    part->AddComponent<engine::KinematicBody>();
    auto* cone = part->AddComponent<KingSightCone>();
    cone->angle = values.angle;
    cone->width = values.width;
    cone->height = values.height;
    cone->length = values.length;
    // Unlike a cell's collider, this one is given no shape here; the cone component gets a
    // reference to it along with the angle and sizes.
    cone->meshCollider = part->AddComponent<engine::PrismCollider>();
    // The visible wedge, translucent, just above the cells it sweeps.
    engine::Node* coneNode = scene.CreateNode("Cone", part);
    coneNode->SetLocalPosition({0, 0.02f, 0});
    auto* visible = coneNode->AddComponent<engine::MeshRenderer>();
    models::ModelLibrary& models = models::ModelLibrary::Instance();
    // Takes the same angle, width and length as the cone component, so that the drawn wedge
    // matches the one that looks at cells. Change them together.
    visible->mesh = models.SightCone(values.angle, values.width, values.length);
    visible->SetSharedMaterial(models.SightMaterial());
    cone->meshFilter = visible;
    auto* rotator = part->AddComponent<KingRotator>();
    rotator->king = kingModel;
    rotator->rotationMode = values.rotationMode;
    rotator->rotationCurve = values.rotationCurve;
    return rotator;
}

void RegisterBoardTemplates(engine::TemplateLibrary& library) {
    library.RegisterWithValues<BoardValues>(
        kBoardTemplate, kBoardValuesPath, "Could not load the board values \"Board\"",
        [](engine::Scene& scene, engine::Node* parent, const BoardValues& values) {
            return BuildBoard(scene, parent, values);
        });
    library.Register(kEmptyTileTemplate, [](engine::Scene& /*scene*/, engine::Node* parent) -> engine::Node* {
        // The placeholder can only be created on an existing node, so without a parent nothing is
        // made and the caller gets null.
        if (!parent) return nullptr;
        return EmptyTile::CreateOn(*parent)->node();
    });
}

}  // namespace game
