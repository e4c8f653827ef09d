/*
 * Decides what a stack of opponent cards amounts to and which card may join it. TileTypeOfCard
 * goes from card to asset to placed template to tile kind, GridCell::Kind applies that to the
 * stack's first card, and CanAddCard picks its rule by that kind. Nothing here changes a cell:
 * callers ask CanAddCard and then push the card themselves.
 */
#include "game/opponent/EnemyCells.h"

#include <algorithm>

#include "game/content/CardAsset.h"
#include "game/content/ContentNames.h"

namespace game {

std::optional<TileType> TileTypeOfCard(const CardData& card) {
    const CardAsset* asset = card.cardId.value();
    if (!asset || asset->cardType != CardType::Tile) return std::nullopt;
    const TemplateName* placed = FindTemplate(asset->boardTile);
    if (!placed) return std::nullopt;
    return placed->tileType;
}

TileType GridCell::Kind() const {
    if (cards.empty()) return TileType::Empty;
    return TileTypeOfCard(cards[0]).value_or(TileType::Empty);
}

// A spell needs the cell's kind in its appliesToTiles and, if allowedTiles is filled, the cell's
// first card in there too. Spells already in the stack do not use up levels, because the copy
// count below matches by card name.
bool GridCell::CanAddCard(const CardData& card) const {
    const CardAsset* asset = card.cardId.value();
    if (!asset) return false;
    const bool sameCard = !cards.empty() && cards[0].cardId.name == card.cardId.name;
    switch (Kind()) {
        case TileType::Unit:
        case TileType::Buff:
        case TileType::Attack: {
            if (asset->cardType == CardType::Spell) {
                const SpellData& spell = asset->spellData;
                const auto& applies = spell.appliesToTiles;
                if (std::find(applies.begin(), applies.end(), Kind()) == applies.end()) return false;
                if (spell.allowedTiles.empty()) return true;
                return std::any_of(spell.allowedTiles.begin(), spell.allowedTiles.end(),
                                   [&](const CardId& id) { return id.name == cards[0].cardId.name; });
            }
            // Copies already in the cell are the level the tile would have.
            const int copies =
                static_cast<int>(std::count_if(cards.begin(), cards.end(), [&](const CardData& c) {
                    return c.cardId.name == card.cardId.name;
                }));
            // With two copies in the cell, the third is taken unless the asset calls level 2 its
            // maximum.
            return sameCard && !asset->IsMaxLevel(copies);
        }
        // A king cell has no level limit here, but takes nothing except its own card.
        case TileType::King:
            return sameCard;
        case TileType::Empty: {
            // A cell whose first card is unknown counts as empty but holds cards: it takes nothing.
            if (!cards.empty()) return false;
            // Spells give no kind and are refused, so a cell's first card has to be a tile card.
            const std::optional<TileType> kind = TileTypeOfCard(card);
            return kind && *kind != TileType::King;
        }
    }
    return false;
}

void CardToPull::Read(engine::AssetReader& r) {
    r.Field("cardId", cardId);
    r.Field("gridToPlaceOn", gridToPlaceOn);
}

}  // namespace game
