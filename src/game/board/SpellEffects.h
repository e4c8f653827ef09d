#pragma once
// The spell effects: what a spell card does to the tile it is cast on. Some act once, at the cast
// (upgrade, recruit, recycle, rampage); the others stay on the tile and are read by the damage
// rules from then on (ranged crits, blood lust). RegisterSpellEffects makes every class here known
// to SpellEffectBase::Create under its content type name.
#include <map>
#include <memory>

#include "engine/scene/Object.h"
#include "game/board/SpellEffectBase.h"

namespace engine {
class Node;
}

namespace game {
class AttackTile;
class BoardTile;
struct CritStats;
}  // namespace game

namespace game::effect::spell {

// No effect offers it; kept for content that names it.
class ISpellEffectOnLookedAt {
public:
    virtual ~ISpellEffectOnLookedAt() = default;
    virtual void OnLookedAt(engine::Node* tile) = 0;
};

// Read by the damage rules of ranged units and attack tiles.
class ISpellEffectRangedCritChance {
public:
    virtual ~ISpellEffectRangedCritChance() = default;
    virtual float CritChance() const = 0;
    virtual float CritDamage() const = 0;
};

// Read by the damage rules of units: records the blow and answers its bonus damage.
class ISpellEffectBloodLust {
public:
    virtual ~ISpellEffectBloodLust() = default;
    virtual float AddAndGetStackDamage(engine::Node* src, engine::Node* target) = 0;
};

class SpellEffectRangedUnitCritChance : public SpellEffectBase, public ISpellEffectRangedCritChance {
public:
    float critChance = 0;
    float critChancePrLevel = 0;
    float critDamage = 0;
    float critDamagePrLevel = 0;

    float CritChance() const override {
        return critChance + critChancePrLevel * static_cast<float>(spellLevel);
    }
    float CritDamage() const override {
        return critDamage + critDamagePrLevel * static_cast<float>(spellLevel);
    }
    std::unique_ptr<SpellEffectBase> Copy() const override;
};

// A bonus that grows with every blow one unit lands on one target, for the rest of the wave.
class SpellEffectBloodLust : public SpellEffectBase,
                             public ISpellEffectBloodLust,
                             public ISpellEffectCleanup {
public:
    struct StackInfo {
        int stack = 0;
        float lastApplyTime = 0;  // game time of the last stack
    };
    // Keyed by the objects' lifetimes rather than their addresses: a unit made later at the address
    // of a fallen one must not inherit its stacks. A null key is "no object".
    using Key = std::shared_ptr<const engine::Lifetime>;

    float damagePrStack = 0;
    float damagePrStackPrLevel = 0;
    int maxStacks = 0;  // 0 or less: no cap
    std::map<Key, std::map<Key, StackInfo>> stackInfos;

    float AddAndGetStackDamage(engine::Node* src, engine::Node* target) override;
    void Cleanup() override { stackInfos.clear(); }
    std::unique_ptr<SpellEffectBase> Copy() const override;
};

// Marker: the cast adds one more copy of the tile's own card.
class SpellEffectUpgradeTile : public SpellEffectBase, public ISpellEffectUpgradeTile {
public:
    std::unique_ptr<SpellEffectBase> Copy() const override;
};

class SpellEffectRampage : public SpellEffectBase, public ISpellEffectRampage {
public:
    float spinDuration = 0;  // seconds

    // Only a king tile rampages.
    void Rampage(engine::Component* src, engine::Component* target) override;
    std::unique_ptr<SpellEffectBase> Copy() const override;
};

// Turns a building into one level for each neighbouring building and frees its cell.
class SpellEffectRecycle : public SpellEffectBase, public ISpellEffectRecycle {
public:
    // target: the cell (a GridElement); anything else is left alone.
    void Recycle(engine::Component* src, engine::Component* target) override;
    std::unique_ptr<SpellEffectBase> Copy() const override;
};

class SpellEffectRecruit : public SpellEffectBase, public ISpellEffectRecruit {
public:
    // Game seconds between two recruited units.
    static constexpr float kInterval = 0.1f;

    int recruitCount = 0;

    // recruitCount x (level + 1) units for a unit tile, one every kInterval of game time; none
    // come while the time scale is 0, so a cast during card placement sends them once play resumes.
    void RecruitUnits(engine::Component* src, engine::Component* target) override;
    std::unique_ptr<SpellEffectBase> Copy() const override;
};

// Registers every spell effect class with SpellEffectBase::Create.
void RegisterSpellEffects();

// The ranged crits of a tile's kept spells, added to crit.
void AddSpellCrits(const BoardTile& tile, CritStats& crit);

}  // namespace game::effect::spell
