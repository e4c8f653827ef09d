/*
 * Turns a buff tile's level and firing count into numbers, and delivers those numbers to other
 * tiles. The stat effects pass base plus level share to RaiseStat, which raises the target through
 * Increase and shows a text for the player's tiles. Kings and attack tiles are raised by direct
 * calls, while unit tiles are reached through the hooks in UnitTileLink::current, which must be
 * filled beforehand for units to gain anything. Spin speed and crit values are instead computed
 * afresh at each query. CreateBuffEffect builds the effects from content entries and yields null
 * when an entry is refused.
 */
#include "game/board/BuffEffects.h"

#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "game/content/ContentRanges.h"
#include "framework/services/Feedback.h"
#include "framework/services/FloatingTextService.h"
#include "game/board/BuffTile.h"
#include "game/board/KingTile.h"
#include "game/board/UnitTileLink.h"
#include "game/combat/AttackTile.h"

namespace game::effect::buff {

namespace {

// Seven significant digits hide float noise, and the g format drops trailing zeros: 0.15f * 100 is
// about 15.000001 as a float and prints as "15". The longest result, with sign and exponent, fits
// well within 32 characters.
std::string ShortestFloat(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

float Level(const BuffTile& tile) {
    return static_cast<float>(tile.tileLevel);
}

float LookAtLevel(const BuffEffectBase& effect) {
    return static_cast<float>(effect.lookAtLevel);
}

// Raises the stat of a target of one of the three kinds; false for any other tile.
bool Increase(BoardTile& target, BuffStat stat, float m) {
    // The king is asked for first, so a king tile never reaches the tests below, and one matching
    // stat is raised per call.
    if (KingTile* king = target.AsKingTile()) {
        if (stat == BuffStat::AttackSpeed) king->IncreaseAttackSpeed(m);
        if (stat == BuffStat::Damage) king->IncreaseDamage(m);
        if (stat == BuffStat::Health) king->IncreaseMaxHealth(m);
        return true;
    }
    if (auto* attack = dynamic_cast<AttackTile*>(&target)) {
        if (stat == BuffStat::AttackSpeed) attack->IncreaseAttackSpeed(m);
        if (stat == BuffStat::Damage) attack->IncreaseDamage(m);
        if (stat == BuffStat::Health) attack->IncreaseMaxHealth(m);
        return true;
    }
    // Unit tiles go through hooks, so this code needs no knowledge of the unit tile class. Buff
    // tiles and empty cells stop here with false, which also keeps RaiseStat from showing a text
    // for them.
    if (target.tileType() != TileType::Unit) return false;
    const UnitTileLink& link = UnitTileLink::current;
    const auto& raise = stat == BuffStat::AttackSpeed ? link.increaseAttackSpeed
                        : stat == BuffStat::Damage    ? link.increaseDamage
                                                      : link.increaseMaxHealth;
    // The hook may still be empty if InstallEffectSources has not run, hence the test before the
    // call.
    if (raise) raise(target, m);
    return true;
}

}  // namespace

// The threshold is subtracted rather than the counter zeroed, so any surplus carries over. With
// the default 3, the third call brings the counter to 3, sets it back to 0 and raises lookAtLevel
// by one. One call raises the level at most once.
void BuffEffectBase::OnLookedAt(BuffTile& /*tile*/) {
    timesLookedAt += 1;
    if (timesLookedAt >= timesLookAtToLevelUp) {
        timesLookedAt -= timesLookAtToLevelUp;
        lookAtLevel += 1;
    }
}

// Increase does the actual raising and must stay first in the condition: the opponent's tiles are
// raised too, and only their text is skipped. A value m of 0.25 adds a quarter to the multiplier
// and is shown as 25 followed by the label.
void RaiseStat(BuffTile& /*buffTile*/, BoardTile& target, BuffStat stat, float m) {
    if (!Increase(target, stat, m) || !target.IsPlayerOwned()) return;
    const char* icon = stat == BuffStat::AttackSpeed ? "<sprite=0>"
                       : stat == BuffStat::Damage    ? "<sprite=3>"
                                                     : "<sprite=1>";
    const char* label = stat == BuffStat::AttackSpeed ? "% ATK SPD"
                        : stat == BuffStat::Damage    ? "% DAMAGE"
                                                      : "% HEALTH";
    framework::FloatingTextService::Current().ShowText({.text = icon + ShortestFloat(m * 100) + label,
                                                        .worldPosition = target.node()->Position(),
                                                        .textColor = engine::Color::White(),
                                                        .alternateCurve = true,
                                                        .textSize = 1.5f,
                                                        .timeMult = 1});
}

// A tile made of one card has tileLevel 0 and gives the bare 0.15; at tileLevel 2 the defaults
// give 0.15 + 0.1 * 2 = 0.35. The look-at level plays no part in the three stat effects.
void BuffEffectAttackSpeed::IncreaseStat(BuffTile& buffTile, BoardTile& target, int /*gridIdx*/) {
    RaiseStat(buffTile, target, BuffStat::AttackSpeed,
              attackSpeedMultiplier + attackSpeedMultiplierPrLevel * Level(buffTile));
}

void BuffEffectDamage::IncreaseStat(BuffTile& buffTile, BoardTile& target, int /*gridIdx*/) {
    RaiseStat(buffTile, target, BuffStat::Damage,
              damageMultiplier + damageMultiplierPrLevel * Level(buffTile));
}

void BuffEffectHealth::IncreaseStat(BuffTile& buffTile, BoardTile& target, int /*gridIdx*/) {
    RaiseStat(buffTile, target, BuffStat::Health,
              healthMultiplier + healthMultiplierPrLevel * Level(buffTile));
}

// With the defaults a tile at level 2 adds 1 + 1 * 2 = 3 units to each neighbour it is called for.
// The text and the pulse appear at the buff tile, not at the unit tile that gains the units.
void BuffEffectUnitAddUnit::GetUnitToAdd(BuffTile& buffTile, BoardTile& unitTile, int gridIdx) {
    const int n = unitsToAdd + unitsToAddPrLevel * buffTile.tileLevel;
    engine::Node* buffNode = buffTile.node();
    // Hidden opponent buff tiles add their units silently.
    if (buffNode->ActiveInHierarchy() && unitTile.IsPlayerOwned()) {
        // All texts of a pass start from the same spot, so gridIdx staggers them: the third unit
        // tile, index 2, has its text delayed by 0.7 seconds.
        framework::FloatingTextService::Current().ShowText(
            {.text = "<sprite=2>" + std::to_string(n) + " UNITS",
             .worldPosition = buffNode->Position() + buffNode->Forward(),
             .textColor = engine::Color{0.85f, 0.85f, 0.85f, 1},
             .alternateCurve = true,
             .textSize = 1.5f,
             .timeMult = 1,
             .delay = kTextDelayPerTile * static_cast<float>(gridIdx)});
        framework::Feedback& feedback = framework::Feedback::Current();
        feedback.Scale({.target = buffNode, .duration = 0.35f, .strength = 1});
        feedback.Flash({.target = buffTile.tileModel.Get()});
    }
    if (!UnitTileLink::current.addUnit) return;
    // The hook adds one unit per call, so it runs n times; an n of 0 or less adds none.
    for (int i = 0; i < n; ++i) UnitTileLink::current.addUnit(unitTile);
}

// Nothing is stored, so a new card or look-at level counts from the next query. With the defaults,
// tile level 1 and look-at level 2 give 1.15 + 0.1 + 0.2 = 1.45, of which the king adds 0.45.
float BuffEffectKingSpinspeedMultiplier::GetKingSpinSpeedMultiplier(const BuffTile& buffTile) const {
    return spinSpeedMultiplier + spinSpeedMultiplierPrLevel * Level(buffTile) +
           spinSpeedMultiplierPrLookAtLevel * LookAtLevel(*this);
}

// The look-at share grows as the tile fires: with critChance 0.1, critChancePrLookAtLevel 0.05 and
// tile level 0, six firings at the default threshold reach look-at level 2 and give 0.2.
float SpellEffectUnitCritChance::CritChance(const BuffTile& buffTile) const {
    return critChance + critChancePrLevel * Level(buffTile) + critChancePrLookAtLevel * LookAtLevel(*this);
}

float SpellEffectUnitCritChance::CritDamage(const BuffTile& buffTile) const {
    return critDamage + critDamagePrLevel * Level(buffTile) + critDamagePrLookAtLevel * LookAtLevel(*this);
}

// The reader keeps the fault until someone asks for it, so this overload logs it; the caller still
// has to handle the null result.
std::unique_ptr<BuffEffectBase> CreateBuffEffect(const EffectEntry& entry) {
    engine::AssetReader r = entry.Reader();
    auto made = CreateBuffEffect(entry, r);
    if (!r.Ok()) engine::Log::Error(r.Error());
    return made;
}

// Each branch holds its effect by its concrete type while reading, because the settings are fields
// of the subclass, then moves it into the base pointer so that the shared threshold can be read
// once below.
std::unique_ptr<BuffEffectBase> CreateBuffEffect(const EffectEntry& entry, engine::AssetReader& r) {
    std::unique_ptr<BuffEffectBase> made;
    if (entry.type == "BuffEffectAttackSpeed") {
        auto e = std::make_unique<BuffEffectAttackSpeed>();
        r.Optional("attackSpeedMultiplier", e->attackSpeedMultiplier, kMultiplier);
        r.Optional("attackSpeedMultiplierPrLevel", e->attackSpeedMultiplierPrLevel, kMultiplier);
        made = std::move(e);
    } else if (entry.type == "BuffEffectDamage") {
        auto e = std::make_unique<BuffEffectDamage>();
        r.Optional("damageMultiplier", e->damageMultiplier, kMultiplier);
        r.Optional("damageMultiplierPrLevel", e->damageMultiplierPrLevel, kMultiplier);
        made = std::move(e);
    } else if (entry.type == "BuffEffectHealth") {
        auto e = std::make_unique<BuffEffectHealth>();
        r.Optional("healthMultiplier", e->healthMultiplier, kMultiplier);
        r.Optional("healthMultiplierPrLevel", e->healthMultiplierPrLevel, kMultiplier);
        made = std::move(e);
    } else if (entry.type == "BuffEffectUnitAddUnit") {
        auto e = std::make_unique<BuffEffectUnitAddUnit>();
        r.Optional("unitsToAdd", e->unitsToAdd, kCount);
        r.Optional("unitsToAddPrLevel", e->unitsToAddPrLevel, kCount);
        r.Optional("unitsToAddPrLookAtLevel", e->unitsToAddPrLookAtLevel, kCount);
        made = std::move(e);
    } else if (entry.type == "BuffEffectKingSpinspeedMultiplier") {
        auto e = std::make_unique<BuffEffectKingSpinspeedMultiplier>();
        r.Optional("spinSpeedMultiplier", e->spinSpeedMultiplier, kMultiplier);
        r.Optional("spinSpeedMultiplierPrLevel", e->spinSpeedMultiplierPrLevel, kMultiplier);
        r.Optional("spinSpeedMultiplierPrLookAtLevel", e->spinSpeedMultiplierPrLookAtLevel, kMultiplier);
        made = std::move(e);
    } else if (entry.type == "SpellEffectUnitCritChance") {
        auto e = std::make_unique<SpellEffectUnitCritChance>();
        r.Optional("critChance", e->critChance, kFraction);
        r.Optional("critChancePrLevel", e->critChancePrLevel, kFraction);
        r.Optional("critChancePrLookAtLevel", e->critChancePrLookAtLevel, kFraction);
        r.Optional("critDamage", e->critDamage, kMultiplier);
        r.Optional("critDamagePrLevel", e->critDamagePrLevel, kMultiplier);
        r.Optional("critDamagePrLookAtLevel", e->critDamagePrLookAtLevel, kMultiplier);
        made = std::move(e);
    } else {
        // The return has to happen here: made is still null, and the read after the chain
        // dereferences it.
        r.Fail("type", "names unknown buff effect '" + entry.type + "'");
        return nullptr;
    }
    // A count of 0 or less would raise the look-at level on every firing forever; 1 is the fastest.
    r.Optional("timesLookAtToLevelUp", made->timesLookAtToLevelUp, kLooks);
    // One refused setting discards the whole effect, so callers never get a partly configured one.
    if (!r.Ok()) return nullptr;
    return made;
}

}  // namespace game::effect::buff
