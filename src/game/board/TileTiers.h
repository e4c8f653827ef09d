#pragma once
// The levelled models of building tiles (buff and attack tiles): one mesh per tile level, and the
// show a placement or level-up puts on.
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/resources/AssetReader.h"
#include "game/content/CardId.h"

namespace engine {
class Mesh;
}

namespace game {

class BoardTile;

// One level's model as content writes it: its height and colour.
struct TileTier {
    float height = 1;
    engine::Color color = engine::Color::White();
    void Read(engine::AssetReader& r);
};

// The tile at its new level: the card's name when placed, else "LEVEL UP", floating in front of it;
// the level's mesh with the board's shared cell material; a wobble and a flash. Nothing at all
// for a level past the last tier.
void ShowTileLevel(BoardTile& tile, const std::vector<std::shared_ptr<engine::Mesh>>& tiers,
                   const CardData& card);

}  // namespace game
