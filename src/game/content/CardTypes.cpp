/*
 * Pairs the card and tile enumerators with their text names, for the content reader and for
 * printing.
 */
#include "game/content/CardTypes.h"

namespace game {
namespace {

constexpr engine::EnumName<CardType> kCardTypes[] = {{"Tile", CardType::Tile}, {"Spell", CardType::Spell}};
constexpr engine::EnumName<TileType> kTileTypes[] = {{"Empty", TileType::Empty},
                                                     {"Unit", TileType::Unit},
                                                     {"Buff", TileType::Buff},
                                                     {"Attack", TileType::Attack},
                                                     {"King", TileType::King}};

}  // namespace

// The argument's value is ignored; its type alone selects the table.
std::span<const engine::EnumName<CardType>> EnumNames(CardType) {
    return kCardTypes;
}
std::span<const engine::EnumName<TileType>> EnumNames(TileType) {
    return kTileTypes;
}

const char* TileTypeName(TileType type) {
    for (const auto& entry : kTileTypes) {
        // The names come from string literals, so data() ends in a null character.
        if (entry.value == type) return entry.name.data();
    }
    // Reached only by a value with no entry in the table.
    return "?";
}

}  // namespace game
