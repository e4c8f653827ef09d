#pragma once
// The board's templates: "Board" (the Grid with its authored cells, from "Board.json") and
// "Tiles/Empty" (a free cell's placeholder), and the spinning part that the king's template puts
// on its tile: a body turned each physics step carrying the rotator and the sight cone.
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/resources/AssetReader.h"
#include "game/board/KingRotator.h"

namespace engine {
class LayerCollisionMatrix;
class Node;
class Scene;
class TemplateLibrary;
}  // namespace engine

namespace game {

inline constexpr const char* kBoardTemplate = "Board";
inline constexpr const char* kEmptyTileTemplate = "Tiles/Empty";
inline constexpr const char* kBoardValuesPath = "Board";
// The cells' trigger volume: a hexagon touching its neighbours (1.7 apart: inradius 0.85), with a
// corner towards +z, from below the ground to above the cone.
inline constexpr float kCellCornerRadius = 0.9815f;
inline constexpr float kCellVolumeBottom = -1.0f;
inline constexpr float kCellVolumeTop = 1.0f;
// The drawn hexagon: a slab a little smaller than the volume, so that cells show their seams.
inline constexpr float kCellMeshScale = 0.94f;
inline constexpr float kCellMeshHeight = 0.3f;

struct BoardValues {
    struct Cell {
        engine::Vec3 position;
        bool isKingTile = false;
        void Read(engine::AssetReader& r);
    };

    std::vector<Cell> cells;  // board order
    engine::Color clear = engine::Color::White();
    engine::Color mutedColor = engine::Color::White();
    engine::Color solidColor = engine::Color::White();
    engine::Color highlightColor = engine::Color::White();
    engine::Color affectNeighbourColor = engine::Color::White();
    engine::Color lookedAtColor = engine::Color::White();
    engine::AnimationCurve scaleAnim;

    void Read(engine::AssetReader& r);
};

struct SpinningPartValues {
    KingRotator::RotationMode rotationMode = KingRotator::RotationMode::Continuous;
    engine::AnimationCurve rotationCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    // The cone reaches just past the outer ring (its cells' centres lie up to 3.4 away).
    float angle = 8;
    float width = 0.05f;
    float height = 2;
    float length = 4.4f;
};

// Registers "Board" and "Tiles/Empty".
void RegisterBoardTemplates(engine::TemplateLibrary& library);
// The board under `parent`: a "Board" node with the Grid and one child per authored cell.
engine::Node* BuildBoard(engine::Scene& scene, engine::Node* parent, const BoardValues& values);
// The spinning part, a child "Rotator" of the king tile's node on the "KingSight" layer. `kingModel`
// is the king's visual object (its bounce target); the rotator finds the tile above it.
KingRotator* BuildSpinningPart(engine::Node& kingTile, engine::Node* kingModel,
                               const SpinningPartValues& values);
// Cells meet the sight cone and nothing else; the cone meets only cells.
void SetBoardCollisions(engine::LayerCollisionMatrix& matrix);

}  // namespace game
