#pragma once
// The two enumerations every card and tile answers.
#include <cstdint>
#include <span>

#include "engine/resources/AssetReader.h"

namespace game {

enum class CardType : int32_t {
    Tile = 0,   // places or levels a board tile
    Spell = 1,  // applies spell effects to a tile
};

enum class TileType : int32_t { Empty = 0, Unit = 1, Buff = 2, Attack = 3, King = 4 };

std::span<const engine::EnumName<CardType>> EnumNames(CardType);
std::span<const engine::EnumName<TileType>> EnumNames(TileType);
const char* TileTypeName(TileType type);

}  // namespace game
