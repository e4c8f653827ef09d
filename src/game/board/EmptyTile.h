#pragma once
// The placeholder on a free cell: it is never looked at and takes a tile card by having its cell
// build the card's tile in its place.
#include "game/board/BoardTile.h"

namespace game {

class EmptyTile : public BoardTile {
public:
    static constexpr const char* kNodeName = "Empty";

    TileType tileType() const override { return TileType::Empty; }
    void StartLookedAt() override {}
    void StopLookedAt() override {}
    void UpdateTileVisuals(const CardData&) override {}
    bool AddCard(const CardData& card) override;

    // A child "Empty" at the cell's local origin carrying an EmptyTile.
    static EmptyTile* CreateOn(engine::Node& cell);
};

}  // namespace game
