#pragma once
// A building that strengthens what stands next to it. Each time the king's looks fill its trigger
// progress it fires: its effects advance their look-at counters and every neighbouring unit tile
// receives the tile's buffs. Some effects act without firing: the king reads the spin multiplier of
// every buff tile on the board, and the damage rules read the crit chances of the buff tiles around
// an attacker. The opponent uses the same class for hidden buff tiles that strengthen its boats.
#include <memory>
#include <vector>

#include "game/board/BoardTile.h"
#include "game/board/BuffEffects.h"
#include "game/content/CardId.h"
#include "game/content/CardTypes.h"
#include "game/opponent/BoatTiles.h"

namespace engine {
class Mesh;
}

namespace game {

struct CritStats;

class BuffTile : public BoardTile, public IUnitTileBuff {
public:
    using BuffEffectBase = effect::buff::BuffEffectBase;

    std::vector<std::shared_ptr<engine::Mesh>> upgradeTiers;  // tile model per level
    std::vector<std::unique_ptr<BuffEffectBase>> buffEffects;
    // What the buff is shown to affect: placement hints and the opponent's boats.
    std::vector<CardId> affectsTiles;
    std::vector<TileType> affectsTileTypes;

    TileType tileType() const override { return TileType::Buff; }
    void StartLookedAt() override;
    void StopLookedAt() override {}
    void UpdateTileVisuals(const CardData& card) override;
    bool AddCard(const CardData& card) override;
    void TriggerBuffs() override;

    // Buffs one unit tile; k counts the unit tiles buffed so far in this pass.
    void TriggerUnitTileBuff(BoardTile& unitTile, int k);
    bool Affects(const CardId& otherCard) const;

    // --- IUnitTileBuff: the opponent's hidden buff tiles strengthen its boats ---
    bool Affects(const CardData& card) const override { return Affects(card.cardId); }
    // The looks one firing takes: triggerPointsRequired over the first king's trigger points; 0
    // without a king that gives points.
    float GetRotationsRequiredToTrigger() const override;
    // Texts follow the usual rules: a hidden tile's units come silently, and a boat's tile is not
    // the player's, so no stat text shows either.
    void TriggerUnitTileBuff(BoardTile& unitTile, bool /*feedback*/) override {
        TriggerUnitTileBuff(unitTile, 0);
    }

    // --- what other tiles read of the buff tiles around them ---
    // Sum of (multiplier - 1) of every spin effect of every buff tile on the board.
    static float KingSpinSpeedBonus();
    // The crits of the buff tiles on the cells around the tile, added to crit; none off the board.
    static void AddNeighbourCrits(const BoardTile& tile, CritStats& crit);
    // Runs every stat effect of the buff tiles around the tile on it once (gridIdx 0).
    static void RaiseFromNeighbours(BoardTile& tile);
};

}  // namespace game
