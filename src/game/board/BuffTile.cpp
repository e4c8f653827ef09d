/*
 * Turns looks at a building into stronger neighbours. StartLookedAt advances the trigger progress
 * and, when that reports a firing, TriggerBuffs runs the look hooks of buffEffects and then passes
 * the neighbouring unit tiles to TriggerUnitTileBuff. Effects are reached through EffectHelper,
 * which picks those offering a given hook, so one list serves firing, king spin and crits alike.
 * The static functions work the other way round: they collect from the buff tiles around a tile,
 * or on the whole Grid, without any firing. Neighbours come from the cell's list, which
 * GridElement::Init has to fill first.
 */
#include "game/board/BuffTile.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "framework/services/FloatingTextService.h"
#include "framework/services/Haptics.h"
#include "framework/services/Sounds.h"
#include "game/board/BoardKing.h"
#include "game/board/BoardTalents.h"
#include "game/board/EffectHelper.h"
#include "game/board/Grid.h"
#include "game/board/GridElement.h"
#include "game/board/TileTiers.h"
#include "game/board/UnitTileLink.h"
#include "game/combat/DamageDealing.h"
#include "game/content/CardAsset.h"
#include "game/content/ContentNames.h"

namespace game {

using effect::EffectHelper;
using effect::buff::IBuffEffectAddUnit;
using effect::buff::IBuffEffectCritChance;
using effect::buff::IBuffEffectKingSpinSpeedMultiplier;
using effect::buff::IBuffEffectOnLookedAt;
using effect::buff::IBuffEffectStatMultiplier;

namespace {

// The buff tiles on the cells around the tile, in neighbour order.
template <typename Fn>
void ForEachNeighbourBuffTile(const BoardTile& tile, Fn&& fn) {
    // A tile that stands on no cell has no neighbours, so fn is not called at all.
    const GridElement* cell = tile.gridElement.Get();
    if (!cell) return;
    // The cast gives null for an empty handle, a cell without a tile and a tile of another kind,
    // so one test drops all three.
    for (const engine::Handle<GridElement>& n : cell->neighbors)
        if (auto* buff = dynamic_cast<BuffTile*>(n ? n->boardTile.Get() : nullptr)) fn(*buff);
}

}  // namespace

void BuffTile::StartLookedAt() {
    if (RunTriggerProgress(framework::HapticPreset::Selection)) TriggerBuffs();
}

void BuffTile::TriggerBuffs() {
    // Drawn on every firing, so that the talent changes no other draw of the battle.
    const int passes = engine::Random::Value() < BoardTalents::Current().tileTriggerTwiceChance ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        // The look hooks run once per pass and before the neighbours are buffed, so a double
        // firing advances the look-at counters twice.
        EffectHelper::Run<IBuffEffectOnLookedAt>(buffEffects,
                                                 [this](IBuffEffectOnLookedAt& e) { e.OnLookedAt(*this); });
        const GridElement* cell = gridElement.Get();
        // Without a cell only the neighbour part is skipped; the look hooks above still run in
        // each pass.
        if (!cell) continue;
        // Copied: a buff may change what stands on the cells.
        const std::vector<engine::Handle<GridElement>> neighbors = cell->neighbors;
        // Restarts with each pass and rises only for unit tiles: neighbours unit, empty, unit give
        // the two units k = 0 and k = 1.
        int k = 0;
        for (const engine::Handle<GridElement>& n : neighbors) {
            // Read when its turn comes, so a tile that an earlier buff of this loop put on the
            // cell is the one that gets buffed.
            BoardTile* tile = n ? n->boardTile.Get() : nullptr;
            if (!tile || tile->tileType() != TileType::Unit) continue;
            TriggerUnitTileBuff(*tile, k++);
        }
    }
}

void BuffTile::TriggerUnitTileBuff(BoardTile& unitTile, int k) {
    int times = 1;
    // The hook is optional; unset, it counts as no extra buffs.
    const int extra = UnitTileLink::current.extraBuffs ? UnitTileLink::current.extraBuffs(unitTile) : 0;
    for (int i = 0; i < extra; ++i) {
        framework::FloatingTextService::Current().ShowText(
            {.text = "EXTRA BUFF",
             .worldPosition = unitTile.node()->Position() + unitTile.node()->Forward() * 0.5f,
             .textColor = engine::Color{0, 1, 1, 1},
             .alternateCurve = true,
             .textSize = 1.5f,
             .timeMult = 1});
        ++times;
    }
    // Adding units happens once however many extra buffs there are, while the stat hook below runs
    // times over: extra = 2 gives one run here and three there.
    EffectHelper::Run<IBuffEffectAddUnit>(buffEffects,
                                          [&](IBuffEffectAddUnit& e) { e.GetUnitToAdd(*this, unitTile, k); });
    for (int i = 0; i < times; ++i)
        EffectHelper::Run<IBuffEffectStatMultiplier>(
            buffEffects, [&](IBuffEffectStatMultiplier& e) { e.IncreaseStat(*this, unitTile, k); });
}

bool BuffTile::Affects(const CardId& otherCard) const {
    // Only the name is compared, so anything else a CardId may carry makes no difference.
    const auto sameName = [&otherCard](const CardId& id) { return id.name == otherCard.name; };
    if (std::any_of(affectsTiles.begin(), affectsTiles.end(), sameName)) return true;
    if (affectsTileTypes.empty()) return false;
    const CardAsset* asset = otherCard.value();
    const TemplateName* placed = asset ? FindTemplate(asset->boardTile) : nullptr;
    // A card without an asset, or whose tile template is unknown or has no tile type, can match by
    // name only.
    if (!placed || !placed->tileType) return false;
    return std::find(affectsTileTypes.begin(), affectsTileTypes.end(), *placed->tileType) !=
           affectsTileTypes.end();
}

float BuffTile::GetRotationsRequiredToTrigger() const {
    const BoardKing* king = Grid::FirstBoardKing();
    const float points = king ? king->BaseTriggerPoints() : 0.0f;
    // Without a king (or with one that gives nothing) a firing never comes: no finite count.
    if (points <= 0) return 0.0f;
    // Not rounded: 5 required points at 2 points per look give 2.5. Callers must treat the 0
    // returned above as "never", not as "at once".
    return static_cast<float>(triggerPointsRequired) / points;
}

bool BuffTile::AddCard(const CardData& card) {
    // Anything but Kept ends the work here: Gone still counts as accepted and returns true, other
    // outcomes return false. The lines below touch this tile only when the card was kept.
    if (const Added added = AddCardHere(card); added != Added::Kept) return added == Added::Gone;
    if (isPlayerOwned) {
        framework::Sounds::Current().PlaySound(placeTile);
        framework::Haptics::Current().Play(framework::HapticPreset::Selection);
    }
    const CardAsset* asset = card.cardId.value();
    // The node carries the name of the card it was built from (GridElement::AdoptTile sets it), so
    // only a further copy of that card changes the model's level; another card leaves the look
    // alone.
    if (asset && asset->name == node()->Name()) UpdateTileVisuals(card);
    return true;
}

void BuffTile::UpdateTileVisuals(const CardData& card) {
    if (isPlayerOwned) ShowTileLevel(*this, upgradeTiers, card);
}

float BuffTile::KingSpinSpeedBonus() {
    const Grid* grid = Grid::Instance();
    if (!grid) return 0.0f;
    float bonus = 0;
    for (const engine::Handle<GridElement>& cell : grid->elements) {
        const auto* buff = dynamic_cast<const BuffTile*>(cell ? cell->boardTile.Get() : nullptr);
        if (!buff) continue;
        EffectHelper::Run<const IBuffEffectKingSpinSpeedMultiplier>(
            buff->buffEffects, [&](const IBuffEffectKingSpinSpeedMultiplier& e) {
                // Bonuses add up instead of multiplying: 1.2 and 1.5 give 0.2 + 0.5 = 0.7, and a
                // multiplier of 1 gives nothing.
                bonus += e.GetKingSpinSpeedMultiplier(*buff) - 1;
            });
    }
    return bonus;
}

void BuffTile::AddNeighbourCrits(const BoardTile& tile, CritStats& crit) {
    ForEachNeighbourBuffTile(tile, [&crit](const BuffTile& buff) {
        EffectHelper::Run<const IBuffEffectCritChance>(buff.buffEffects, [&](const IBuffEffectCritChance& e) {
            crit.Add(e.CritChance(buff), e.CritDamage(buff));
        });
    });
}

void BuffTile::RaiseFromNeighbours(BoardTile& tile) {
    ForEachNeighbourBuffTile(tile, [&tile](BuffTile& buff) {
        // Only the stat hook runs: no unit is added, no look counter moves and extraBuffs is not
        // asked, unlike in a firing.
        EffectHelper::Run<IBuffEffectStatMultiplier>(
            buff.buffEffects, [&](IBuffEffectStatMultiplier& e) { e.IncreaseStat(buff, tile, 0); });
    });
}

}  // namespace game
