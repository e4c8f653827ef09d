/*
 * Implements the concrete spell effects and registers a factory for each, which fills the settings
 * from a content entry. The hooks act on the component handed to them as target: a king is set
 * spinning, a cell is cleared for the benefit of its neighbours, a unit tile receives units over
 * time. A target of the wrong kind is ignored without an error. Blood lust and ranged crits
 * instead supply numbers, the first from a stack count it keeps per pair of nodes.
 * RegisterSpellEffects has to run before cards are looked up.
 */
#include "game/board/SpellEffects.h"
#include "game/content/ContentRanges.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "framework/services/FloatingTextService.h"
#include "game/board/BoardTile.h"
#include "game/board/EffectHelper.h"
#include "game/board/EmptyTile.h"
#include "game/board/GridElement.h"
#include "game/board/KingTile.h"
#include "game/board/UnitTileLink.h"
#include "game/combat/DamageDealing.h"

namespace game::effect::spell {

namespace {

// A missing node gives the null key, so hits without a source share one entry per target.
SpellEffectBloodLust::Key KeyOf(const engine::Node* object) {
    return object ? SpellEffectBloodLust::Key(object->lifetime()) : nullptr;
}

// A factory for type T whose settings `read` fills in; null, with the reader's error, when refused.
template <typename T, typename Read>
void Register(const char* type, Read read) {
    SpellEffectBase::RegisterType(type, [read](engine::AssetReader& r) -> std::unique_ptr<SpellEffectBase> {
        auto made = std::make_unique<T>();
        read(r, *made);
        // The object is returned even if the reader refused a setting; SpellEffectBase::Create
        // checks the reader afterwards and gives null in that case.
        return made;
    });
}

}  // namespace

std::unique_ptr<SpellEffectBase> SpellEffectRangedUnitCritChance::Copy() const {
    auto copy = std::make_unique<SpellEffectRangedUnitCritChance>();
    copy->critChance = critChance;
    copy->critChancePrLevel = critChancePrLevel;
    copy->critDamage = critDamage;
    copy->critDamagePrLevel = critDamagePrLevel;
    copy->spellLevel = spellLevel;
    return copy;
}

// Counts this hit first and then returns the damage for the new count, so the current hit already
// profits from its own stack. With damagePrStack 2, damagePrStackPrLevel 0.5, spellLevel 2 and a
// count that reaches 3, the result is (2 + 1) * 3 = 9; with maxStacks 2 it stays at 6.
float SpellEffectBloodLust::AddAndGetStackDamage(engine::Node* src, engine::Node* target) {
    // Indexing creates the entry at the first hit between the two nodes.
    StackInfo& info = stackInfos[KeyOf(src)][KeyOf(target)];
    info.stack += 1;
    // A maxStacks of 0 means no limit.
    if (maxStacks > 0) info.stack = std::min(info.stack, maxStacks);
    info.lastApplyTime = engine::Time::time();
    return (damagePrStack + damagePrStackPrLevel * static_cast<float>(spellLevel)) *
           static_cast<float>(info.stack);
}

// The stack counts stay behind: a copy takes the settings and starts with no stacks.
std::unique_ptr<SpellEffectBase> SpellEffectBloodLust::Copy() const {
    auto copy = std::make_unique<SpellEffectBloodLust>();
    copy->damagePrStack = damagePrStack;
    copy->damagePrStackPrLevel = damagePrStackPrLevel;
    copy->maxStacks = maxStacks;
    return copy;
}

std::unique_ptr<SpellEffectBase> SpellEffectUpgradeTile::Copy() const {
    return std::make_unique<SpellEffectUpgradeTile>();
}

// KingTile calls this for each card placed on it, with a null source. The spin itself is left to
// the king's rotator, for spinDuration.
void SpellEffectRampage::Rampage(engine::Component* /*src*/, engine::Component* target) {
    auto* king = dynamic_cast<KingTile*>(target);
    if (!king) return;
    king->Rampage(spinDuration);
    framework::FloatingTextService::Current().ShowText(
        {.text = "RAMPAGE",
         .worldPosition = king->node()->Position() + engine::Vec3::Up(),
         .textColor = engine::Color{1, 1, 0, 1},
         .alternateCurve = true,
         .textSize = 1.5f,
         .timeMult = 1});
}

std::unique_ptr<SpellEffectBase> SpellEffectRampage::Copy() const {
    return std::make_unique<SpellEffectRampage>();
}

// Gives every neighbouring building one more copy of its own first card, then replaces the tile on
// the cell with an empty one. The neighbours are served while the old tile still stands.
void SpellEffectRecycle::Recycle(engine::Component* /*src*/, engine::Component* target) {
    auto* cell = dynamic_cast<GridElement*>(target);
    if (!cell) return;
    // Copied: a neighbour's level-up may change the board.
    const std::vector<engine::Handle<GridElement>> neighbors = cell->neighbors;
    for (const engine::Handle<GridElement>& n : neighbors) {
        BoardTile* tile = n ? n->boardTile.Get() : nullptr;
        // A tile without cards has nothing to copy, and cards[0] below relies on this test.
        if (!tile || tile->cards.empty()) continue;
        const TileType type = tile->tileType();
        if (type == TileType::Empty || type == TileType::King) continue;
        // Refused, and so skipped, for a building at its maximum level.
        const CardData own = tile->cards[0];
        // AddCard takes a reference, so it gets a local copy: a reference into tile->cards would
        // dangle if the call made that vector grow.
        tile->AddCard(own);
    }
    // The old tile is destroyed at once, before its successor is created, so the cell does not
    // carry both.
    if (BoardTile* old = cell->boardTile.Get()) cell->scene()->DestroyNow(old->node());
    cell->boardTile = EmptyTile::CreateOn(*cell->node());
}

std::unique_ptr<SpellEffectBase> SpellEffectRecycle::Copy() const {
    return std::make_unique<SpellEffectRecycle>();
}

// Starts a routine that adds the units one at a time and returns without waiting for it. Targets
// other than unit tiles in a scene are ignored.
void SpellEffectRecruit::RecruitUnits(engine::Component* /*src*/, engine::Component* target) {
    auto* tile = dynamic_cast<BoardTile*>(target);
    if (!tile || tile->tileType() != TileType::Unit || !tile->scene()) return;
    // Levels count from 0, hence the + 1: a recruitCount of 2 gives 2 units at level 0 and 6 at
    // level 2. The number is fixed at the cast, so a later level-up does not change it.
    const int n = recruitCount * (tile->tileLevel + 1);
    if (n <= 0) return;
    const engine::Handle<BoardTile> self(tile);
    int added = 0;
    bool started = false;
    // Owned by the tile: a tile destroyed meanwhile gets no more units.
    tile->scene()->Routines().Start(
        [self, n, added, started]() mutable -> engine::Wait {
            // The first step only waits until game time runs, so no unit appears during a pause.
            // The lambda is mutable because started and added must last from one step to the next.
            if (!started) {
                started = true;
                return engine::Wait::Until([] { return engine::Time::timeScale() > 0; });
            }
            // Looked up anew at each step, since the tile may have gone during the wait.
            BoardTile* t = self.Get();
            if (!t) return engine::Wait::Done();
            engine::Node* node = t->node();
            framework::FloatingTextService::Current().ShowText(
                {.text = "<sprite=2>UNIT",
                 .worldPosition = node->Position() + engine::Vec3::Up() + node->Forward(),
                 .textColor = engine::Color::White(),
                 .alternateCurve = true,
                 .textSize = 1.5f,
                 .timeMult = 1});
            // The hook may be unset; the step then still shows its text and counts towards n.
            if (UnitTileLink::current.addUnit) UnitTileLink::current.addUnit(*t);
            // Ends right after the last unit, without a final wait. With n = 3 there are three
            // units and two pauses.
            if (++added >= n) return engine::Wait::Done();
            return engine::Wait::Seconds(kInterval);
        },
        tile);
}

std::unique_ptr<SpellEffectBase> SpellEffectRecruit::Copy() const {
    return std::make_unique<SpellEffectRecruit>();
}

// Call this before the first SpellEffectBase::Of: a card looked up earlier is cached without the
// effects whose types were still unknown. Calling it again does no harm to the table, as a
// repeated name replaces its factory. The names are those written as type in the content, so
// renaming one breaks the cards that use it.
void RegisterSpellEffects() {
    Register<SpellEffectRangedUnitCritChance>("SpellEffectRangedUnitCritChance",
                                              [](engine::AssetReader& r, SpellEffectRangedUnitCritChance& e) {
                                                  r.Optional("critChance", e.critChance, kFraction);
                                                  r.Optional("critChancePrLevel", e.critChancePrLevel, kFraction);
                                                  r.Optional("critDamage", e.critDamage, kMultiplier);
                                                  r.Optional("critDamagePrLevel", e.critDamagePrLevel, kMultiplier);
                                              });
    Register<SpellEffectBloodLust>("SpellEffectBloodLust",
                                   [](engine::AssetReader& r, SpellEffectBloodLust& e) {
                                       r.Optional("damagePrStack", e.damagePrStack, kDamage);
                                       r.Optional("damagePrStackPrLevel", e.damagePrStackPrLevel, kDamage);
                                       r.Optional("maxStacks", e.maxStacks, kCount);
                                   });
    Register<SpellEffectUpgradeTile>("SpellEffectUpgradeTile",
                                     [](engine::AssetReader&, SpellEffectUpgradeTile&) {});
    Register<SpellEffectRampage>("SpellEffectRampage", [](engine::AssetReader& r, SpellEffectRampage& e) {
        r.Optional("spinDuration", e.spinDuration, kInterval);
    });
    Register<SpellEffectRecycle>("SpellEffectRecycle", [](engine::AssetReader&, SpellEffectRecycle&) {});
    Register<SpellEffectRecruit>("SpellEffectRecruit", [](engine::AssetReader& r, SpellEffectRecruit& e) {
        r.Optional("recruitCount", e.recruitCount, kCount);
    });
}

// Hands the crit chance and crit damage of the ranged crit effects kept on the tile to crit, on
// top of what the caller has put there.
void AddSpellCrits(const BoardTile& tile, CritStats& crit) {
    EffectHelper::Run<const ISpellEffectRangedCritChance>(
        tile.spellEffects,
        [&crit](const ISpellEffectRangedCritChance& e) { crit.Add(e.CritChance(), e.CritDamage()); });
}

}  // namespace game::effect::spell
