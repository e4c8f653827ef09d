#include "game/sim/BotStrategy.h"

#include <algorithm>
#include <map>

#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "game/board/BuffTemplates.h"
#include "game/board/GridElement.h"
#include "game/combat/UnitTemplates.h"
#include "game/content/CardAsset.h"
#include "game/content/ContentNames.h"
#include "game/sim/BotDice.h"

namespace game::sim {
namespace {

// A little noise so equal choices are drawn, not taken in board order.
float Jitter() {
    return BotDice::Value() * 0.25f;
}

// What a building raises, and whether a unit tile spawns when looked at, as the tile's content
// (read once by the game's own loader) says.
void ReadTile(const std::string& tileTemplate, CardKnowledge& k) {
    if (k.tileType == TileType::Buff) {
        if (const BuffTileValues* values = engine::Resources::Load<BuffTileValues>(tileTemplate)) {
            k.affectsTileTypes = values->affectsTileTypes;
            for (const CardId& card : values->affectsTiles) k.affectsTiles.push_back(card.name);
        }
    } else if (k.tileType == TileType::Unit) {
        if (const UnitTileValues* values = engine::Resources::Load<UnitTileValues>(tileTemplate))
            k.spawns = std::any_of(values->unitEffects.begin(), values->unitEffects.end(),
                                   [](const EffectEntry& e) { return e.type == "UnitOnLookedAt"; });
    }
}

const CellView* At(const std::vector<CellView>& board, int index) {
    return index >= 0 && index < static_cast<int>(board.size()) ? &board[static_cast<size_t>(index)]
                                                                : nullptr;
}

// Buildings around a cell that raise a tile of this card there.
int RaisersAround(const CellView& cell, const std::string& card, TileType type,
                  const std::vector<CellView>& board) {
    int n = 0;
    for (int i : cell.neighbours)
        if (const CellView* c = At(board, i);
            c && c->tileType == TileType::Buff && Know(c->card).Raises(type, card))
            ++n;
    return n;
}

// Tiles around a cell that a building of this card would raise.
int RaisedAround(const CellView& cell, const CardKnowledge& k, const std::vector<CellView>& board) {
    int n = 0;
    for (int i : cell.neighbours)
        if (const CellView* c = At(board, i); c && c->tileType != TileType::Empty &&
                                              c->tileType != TileType::King && k.Raises(c->tileType, c->card))
            n += 1 + c->level;
    return n;
}

// Free cells around a new unit tile: room for buildings that raise it.
int EmptyAround(const CellView& cell, const std::vector<CellView>& board) {
    int n = 0;
    for (int i : cell.neighbours)
        if (const CellView* c = At(board, i); c && c->tileType == TileType::Empty) ++n;
    return n;
}

float Score(const CardData& card, const CardKnowledge& k, const CellView& cell,
            const std::vector<CellView>& board) {
    if (k.cardType == CardType::Spell) {
        if (k.spellEffect == "SpellEffectRecycle") {
            // Recycling gives up the tile to level up the buildings around it: worth it on a
            // small tile among many.
            int around = 0;
            for (int i : cell.neighbours)
                if (const CellView* c = At(board, i);
                    c && c->tileType != TileType::Empty && c->tileType != TileType::King)
                    ++around;
            return 1.5f * static_cast<float>(around) - 2.0f * static_cast<float>(cell.level + 1);
        }
        // Recruiting gives more units the higher the tile's level.
        if (k.spellEffect == "SpellEffectRecruit") return 2 + 2.0f * static_cast<float>(cell.level + 1);
        // The stronger the tile, the more a spell on it gives.
        return 2 + static_cast<float>(cell.level) + (cell.tileType == TileType::Unit ? 1.0f : 0.0f);
    }
    const bool levelUp = cell.tileType != TileType::Empty && cell.card == card.cardId.name;
    switch (k.tileType) {
        case TileType::Unit: {
            // A tile that spawns on every few looks is worth more as a second spawner than as a
            // level; one that only has its level's units grows best by levels.
            const float raisers = static_cast<float>(RaisersAround(cell, card.cardId.name, k.tileType, board));
            if (levelUp) return (k.spawns ? 2.0f : 10.0f) + raisers;
            return (k.spawns ? 5.0f : 2.0f) + raisers + static_cast<float>(EmptyAround(cell, board));
        }
        case TileType::Buff: {
            const float reach = static_cast<float>(RaisedAround(cell, k, board));
            return (levelUp ? 2.0f : 1.0f) + 1.5f * reach;
        }
        case TileType::Attack:
            return levelUp ? 3.5f : 2.5f;
        case TileType::King:
            // A faster king fires every tile sooner, but charges the opponent's boats as fast.
            return 1;
        case TileType::Empty:
            break;
    }
    return 0.5f;
}

}  // namespace

bool CardKnowledge::Raises(TileType type, const std::string& card) const {
    return std::find(affectsTileTypes.begin(), affectsTileTypes.end(), type) != affectsTileTypes.end() ||
           std::find(affectsTiles.begin(), affectsTiles.end(), card) != affectsTiles.end();
}

CardKnowledge Know(const std::string& card) {
    // The rules of a card do not change during a run; the files are read once.
    static std::map<std::string, CardKnowledge> known;
    if (auto it = known.find(card); it != known.end()) return it->second;
    CardKnowledge k;
    const CardAsset* asset = CardId{card}.value();
    if (!asset) return k;
    k.known = true;
    k.cardType = asset->cardType;
    k.maxLevel = asset->maxLevel;
    if (!asset->spellData.spellEffects.empty()) k.spellEffect = asset->spellData.spellEffects.front().type;
    if (asset->cardType == CardType::Tile) {
        if (const TemplateName* t = FindTemplate(asset->boardTile); t && t->tileType)
            k.tileType = *t->tileType;
        ReadTile(asset->boardTile, k);
    }
    known[card] = k;
    return k;
}

Placement BotStrategy::Place(const CardData& card, const std::vector<CellView>& board) {
    Placement best;
    const CardKnowledge k = Know(card.cardId.name);
    if (!k.known) return best;
    for (const CellView& cell : board) {
        if (!cell.onScreen || !cell.cell || !cell.cell->CanAddCard(card)) continue;
        const float score = Score(card, k, cell, board) + Jitter();
        if (best.cell < 0 || score > best.score) best = {cell.index, score};
    }
    return best;
}

int BotStrategy::ChooseFromHand(const std::vector<CardData>& hand, const std::vector<CellView>& board,
                                Placement& placement) {
    int chosen = -1;
    for (size_t i = 0; i < hand.size(); ++i) {
        const Placement p = Place(hand[i], board);
        if (p.cell < 0) continue;
        if (chosen < 0 || p.score > placement.score) {
            chosen = static_cast<int>(i);
            placement = p;
        }
    }
    return chosen;
}

int BotStrategy::ChooseOffer(const std::vector<CardData>& offered, const std::vector<CellView>& board) {
    int chosen = -1;
    float bestScore = 0;
    for (size_t i = 0; i < offered.size(); ++i) {
        const Placement p = Place(offered[i], board);
        // A card that fits nowhere now is worth little.
        const float score = p.cell < 0 ? Jitter() : p.score;
        if (chosen < 0 || score > bestScore) {
            chosen = static_cast<int>(i);
            bestScore = score;
        }
    }
    return chosen;
}

}  // namespace game::sim
