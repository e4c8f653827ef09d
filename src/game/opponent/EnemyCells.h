#pragma once
// The opponent's abstract board: cells, each a stack of cards that would form one tile, the
// scripted cards it receives first, and the waves built from the cells.
#include <optional>
#include <vector>

#include "engine/resources/AssetReader.h"
#include "game/content/CardId.h"
#include "game/content/CardTypes.h"

namespace game {

class CardAsset;

// The kind of tile a tile card places; empty for spells and cards or templates that are unknown.
std::optional<TileType> TileTypeOfCard(const CardData& card);

struct GridCell {
    int rotations = 0;            // charge gathered while waiting
    std::vector<CardData> cards;  // the first card decides the tile kind

    // The kind of the first card's tile; Empty without cards.
    TileType Kind() const;
    bool CanAddCard(const CardData& card) const;
};

struct CardToPull {
    CardId cardId;
    int gridToPlaceOn = 0;  // cell index; an existing cell or the next new one
    void Read(engine::AssetReader& r);
};

struct Wave {
    struct Spawn {
        int cellId = 0;
        float spawnTime = 0;  // seconds after the wave clock's start
        bool hasSpawned = false;
    };
    std::vector<Spawn> spawns;
};

}  // namespace game
