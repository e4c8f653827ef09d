#pragma once
// The buff effects: what a buff tile gives. A firing advances every effect's look-at counter and
// raises the neighbouring unit tiles (more units, attack speed, damage, health); the king reads the
// spin multipliers of every buff tile on the board, and the damage rules read the crit chances of
// the buff tiles around an attacker. Raises stack additively for the rest of the battle.
#include <memory>

#include "game/content/EffectEntry.h"

namespace game {
class BoardTile;
class BuffTile;
}  // namespace game

namespace game::effect::buff {

// Once per firing pass, with the buff tile.
class IBuffEffectOnLookedAt {
public:
    virtual ~IBuffEffectOnLookedAt() = default;
    virtual void OnLookedAt(BuffTile& tile) = 0;
};

// Once per firing pass and neighbouring unit tile; gridIdx counts the unit tiles of the pass.
class IBuffEffectAddUnit {
public:
    virtual ~IBuffEffectAddUnit() = default;
    virtual void GetUnitToAdd(BuffTile& buffTile, BoardTile& unitTile, int gridIdx) = 0;
};

// Raises one multiplier of a unit, attack or king tile.
class IBuffEffectStatMultiplier {
public:
    virtual ~IBuffEffectStatMultiplier() = default;
    virtual void IncreaseStat(BuffTile& buffTile, BoardTile& target, int gridIdx) = 0;
};

class IBuffEffectKingSpinSpeedMultiplier {
public:
    virtual ~IBuffEffectKingSpinSpeedMultiplier() = default;
    // A multiplier: the king adds its excess over 1.
    virtual float GetKingSpinSpeedMultiplier(const BuffTile& buffTile) const = 0;
};

class IBuffEffectCritChance {
public:
    virtual ~IBuffEffectCritChance() = default;
    virtual float CritChance(const BuffTile& buffTile) const = 0;
    virtual float CritDamage(const BuffTile& buffTile) const = 0;
};

// Every third firing (by default) raises the effect's look-at level.
class BuffEffectBase : public IBuffEffectOnLookedAt {
public:
    int timesLookAtToLevelUp = 3;
    int timesLookedAt = 0;
    int lookAtLevel = 0;

    void OnLookedAt(BuffTile& tile) override;
};

// The multiplier stat effects raise.
enum class BuffStat { AttackSpeed, Damage, Health };

// The three stat effects share their rule: m = base + per-level x the buff tile's level, added to
// the target's multiplier, with a floating text for the player's tiles.
void RaiseStat(BuffTile& buffTile, BoardTile& target, BuffStat stat, float m);

class BuffEffectAttackSpeed : public BuffEffectBase, public IBuffEffectStatMultiplier {
public:
    float attackSpeedMultiplier = 0.15f;
    float attackSpeedMultiplierPrLevel = 0.1f;
    void IncreaseStat(BuffTile& buffTile, BoardTile& target, int gridIdx) override;
};

class BuffEffectDamage : public BuffEffectBase, public IBuffEffectStatMultiplier {
public:
    float damageMultiplier = 0.15f;
    float damageMultiplierPrLevel = 0.1f;
    void IncreaseStat(BuffTile& buffTile, BoardTile& target, int gridIdx) override;
};

class BuffEffectHealth : public BuffEffectBase, public IBuffEffectStatMultiplier {
public:
    float healthMultiplier = 0.15f;
    float healthMultiplierPrLevel = 0.1f;
    void IncreaseStat(BuffTile& buffTile, BoardTile& target, int gridIdx) override;
};

class BuffEffectUnitAddUnit : public BuffEffectBase, public IBuffEffectAddUnit {
public:
    // Seconds between the texts shown for successive neighbours.
    static constexpr float kTextDelayPerTile = 0.35f;

    int unitsToAdd = 1;
    int unitsToAddPrLevel = 1;
    int unitsToAddPrLookAtLevel = 1;  // authored, unused
    void GetUnitToAdd(BuffTile& buffTile, BoardTile& unitTile, int gridIdx) override;
};

class BuffEffectKingSpinspeedMultiplier : public BuffEffectBase, public IBuffEffectKingSpinSpeedMultiplier {
public:
    float spinSpeedMultiplier = 1.15f;
    float spinSpeedMultiplierPrLevel = 0.1f;
    float spinSpeedMultiplierPrLookAtLevel = 0.1f;
    float GetKingSpinSpeedMultiplier(const BuffTile& buffTile) const override;
};

// A buff effect, whatever its name says: the crit chance the tiles around its buff tile gain.
class SpellEffectUnitCritChance : public BuffEffectBase, public IBuffEffectCritChance {
public:
    float critChance = 0;
    float critChancePrLevel = 0;
    float critChancePrLookAtLevel = 0;
    float critDamage = 0;
    float critDamagePrLevel = 0;
    float critDamagePrLookAtLevel = 0;
    float CritChance(const BuffTile& buffTile) const override;
    float CritDamage(const BuffTile& buffTile) const override;
};

// A buff effect from its content entry; null, with an error naming the entry, for an unknown type
// or settings it refuses.
std::unique_ptr<BuffEffectBase> CreateBuffEffect(const EffectEntry& entry);
// The same, recording the fault in `r` (a reader of the entry) instead of the log.
std::unique_ptr<BuffEffectBase> CreateBuffEffect(const EffectEntry& entry, engine::AssetReader& r);

}  // namespace game::effect::buff
