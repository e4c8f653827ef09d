#pragma once
// The unit effects: how a unit tile's group fights. A tile holds a list of these plain objects and
// runs each hook on every effect of its list that offers it, in list order. The attack effects
// choose targets, walk the units round the island, time the blows and, for the opponent, leap onto
// the king's plateau once no defender is left; the animation effects turn attack progress into
// poses. UnitValkyrie and UnitOnLookedAt have files of their own.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Handle.h"
#include "game/combat/Targetables.h"
#include "game/content/EffectEntry.h"

namespace game {
class BlendshapeAnimation;
class ITargetable;
class UnitController;
class UnitTile;
}  // namespace game

namespace game::effect::unit {

class UnitEffectBase {
public:
    virtual ~UnitEffectBase() = default;

    // Null, with an error naming the entry, for an unknown type or settings it refuses.
    static std::unique_ptr<UnitEffectBase> Create(const EffectEntry& entry);
    // The same, recording the fault in `r` (a reader of the entry) instead of the log.
    static std::unique_ptr<UnitEffectBase> Create(const EffectEntry& entry, engine::AssetReader& r);
};

// --- hooks ---

class IUnitEffectInit {
public:
    virtual ~IUnitEffectInit() = default;
    // Once, when the tile object is created.
    virtual void Init(UnitTile& tile) = 0;
};

class IUnitEffectUpdate {
public:
    virtual ~IUnitEffectUpdate() = default;
    // Every frame while the battle is played.
    virtual void Update(UnitTile& tile) = 0;
};

class IUnitEffectFixedUpdate {
public:
    virtual ~IUnitEffectFixedUpdate() = default;
    // Every physics step while the battle is played.
    virtual void FixedUpdate(UnitTile& tile) = 0;
};

class IUnitEffectOnLookedAt {
public:
    virtual ~IUnitEffectOnLookedAt() = default;
    // Each firing of the tile (twice on a double trigger).
    virtual void OnLookedAt(UnitTile& tile) = 0;
};

// The whole group's attack cycle, read by the group attack animation.
class IUnitAttackProgress {
public:
    virtual ~IUnitAttackProgress() = default;
    virtual bool IsAttacking(const UnitTile& tile) const = 0;
    virtual float OnAttackProgress(const UnitTile& tile) const = 0;
};

// One unit's attack cycle, read by the per-unit attack animation.
class IUnitIndividualAttackProgress {
public:
    virtual ~IUnitIndividualAttackProgress() = default;
    virtual bool IsAttacking(const UnitTile& tile, const UnitController& unit) const = 0;
    virtual bool IsMoving(const UnitTile& tile, const UnitController& unit) const = 0;
    virtual float OnAttackProgress(const UnitTile& tile, const UnitController& unit) const = 0;
};

// Asked by a buff tile each time its buff reaches this tile.
class IUnitTileEffectValyrie {
public:
    virtual ~IUnitTileEffectValyrie() = default;
    virtual bool ShouldTriggerTwice(const UnitTile& tile) = 0;
};

// --- per-unit bookkeeping ---

// Values kept per unit, created the first time a unit is handled; entries of destroyed units are
// dropped by Prune. Entries are sorted by the unit's address for a binary search; a dead unit's
// entry may share its address with a new unit until it is pruned, and never answers for it.
template <typename T>
class PerUnit {
public:
    T* Find(const UnitController* unit) {
        if (!unit) return nullptr;
        for (auto it = Lower(unit); it != entries_.end() && it->key == unit; ++it)
            if (it->unit.Get() == unit) return &it->value;
        return nullptr;
    }
    const T* Find(const UnitController* unit) const { return const_cast<PerUnit*>(this)->Find(unit); }
    T& Get(UnitController* unit, const T& initial) {
        if (T* found = Find(unit)) return *found;
        return entries_.insert(Lower(unit), Entry{unit, engine::Handle<UnitController>(unit), initial})->value;
    }
    void Prune() {
        std::erase_if(entries_, [](const Entry& e) { return !e.unit; });
    }

private:
    struct Entry {
        const UnitController* key;
        engine::Handle<UnitController> unit;
        T value;
    };
    typename std::vector<Entry>::iterator Lower(const UnitController* unit) {
        return std::lower_bound(entries_.begin(), entries_.end(), unit,
                                [](const Entry& e, const UnitController* u) { return std::less<>()(e.key, u); });
    }
    std::vector<Entry> entries_;
};

// The opponent's leap onto the king's plateau once no defender is left: every unit of the tile
// jumps in 0.5 s from where it stands to its landing point; from the first landing on, the group
// may target the king.
class KingJump {
public:
    // One jump lasts 1 / kSpeed seconds; units rise kHeight at its middle.
    static constexpr float kSpeed = 2.0f;
    static constexpr float kHeight = 3.0f;

    bool jumpingToKing = false;
    bool canAttackKing = false;
    float kingJumpProgress = 0;

    // Where a unit lands, from where it stands.
    using Landing = engine::Vec3 (*)(const UnitController& unit, int index, engine::Vec3 towardsCenter);

    // Nothing unless the asking unit stands on the beach and no jump runs; besieges the king.
    void Start(UnitTile& tile, bool isOnBeach, Landing landing);
    // The leap of a group that has stayed ashore too long (UnitTile::ShouldStormKing), whatever
    // defenders are left, once some unit of it stands on the beach; true when it leaps.
    bool StartIfStormingKing(UnitTile& tile, Landing landing);
    void Step(UnitTile& tile, float deltaTime);

private:
    struct Path {
        engine::Vec3 start, land;
    };
    PerUnit<Path> paths_;
};

// The king flag of a target query: a player group takes on the king (the opponent's unit) when it
// is the last target left; an opponent group once it has leapt onto the plateau.
bool CanTargetKing(const UnitTile& tile, const KingJump& jump);

// --- the individual attacks: every unit picks, approaches and strikes its own target ---

class UnitIndividualAttack : public UnitEffectBase,
                             public IUnitEffectUpdate,
                             public IUnitIndividualAttackProgress {
public:
    // Targets are chosen again this often, in seconds.
    static constexpr float kRetargetTime = 0.5f;
    // Beyond this squared distance a walker takes the detour round the island.
    static constexpr float kDetourDistance = 3.0f;
    // A unit closer than this squared distance to its goal stands.
    static constexpr float kArrived = 0.01f;
    // Units walk back to their slots at this speed, whatever their own.
    static constexpr float kFormationSpeed = 3.0f;

    float damage = 1;
    float damagePrLevel = 1;
    float timeBetweenAttacks = 1.5f;

    struct UnitState {
        TargetableRef target;
        float attackTime = 0;
        bool didAttack = false;
        float checkPointUpdateTimer = 0.1f;
        engine::Vec3 targetPos;
        bool isMoving = true;
        float targetTime = 0;
    };

    void Update(UnitTile& tile) override;
    bool IsAttacking(const UnitTile& tile, const UnitController& unit) const override;
    bool IsMoving(const UnitTile& tile, const UnitController& unit) const override;
    float OnAttackProgress(const UnitTile& tile, const UnitController& unit) const override;

    // The attack period: timeBetweenAttacks shortened by the tile's attack speed.
    float Period(const UnitTile& tile) const;
    float BlowBase(const UnitTile& tile) const;
    const UnitState* StateOf(const UnitController& unit) const { return states_.Find(&unit); }
    const KingJump& Jump() const { return jump_; }

protected:
    // What tells the melee and the ranged attack apart.
    struct Style {
        bool ranged;
        float groupSpread;      // squared distance of group members a target may be swapped for
        float slotRadius;       // formation slot of the approach
        float checkPointDelay;  // seconds between goal updates of the approach; 0: every frame
        KingJump::Landing landing;
    };
    explicit UnitIndividualAttack(Style style) : style_(style) {}

    // Attack time at which the blow lands.
    virtual float BlowMoment(float period) const = 0;
    virtual void Strike(UnitTile& tile, UnitController& unit, ITargetable* target, float blow,
                        bool didCrit) = 0;

private:
    bool IsInRange(const UnitTile& tile, const UnitController& unit, int index, ITargetable* target) const;
    bool MoveUnitInRange(UnitTile& tile, UnitController& unit, UnitState& state, ITargetable* target,
                         int index);
    void MoveUnitBackInFormation(UnitTile& tile, UnitController& unit, UnitState& state, int index);
    ITargetable* ChooseTarget(UnitTile& tile, UnitController& unit, UnitState& state);

    Style style_;
    PerUnit<UnitState> states_;
    KingJump jump_;
    // Working lists kept between frames so that a frame allocates nothing.
    std::vector<engine::Handle<UnitController>> snapshot_;
    std::vector<ITargetable*> group_, near_;
};

class UnitIndividualMeleeAttack : public UnitIndividualAttack {
public:
    // Share of the period between coming in range and the blow.
    float attackPointInAnimation = 0.5f;

    UnitIndividualMeleeAttack();

    // Melee units land just inside the plateau's edge, in their formation slots.
    static engine::Vec3 JumpLanding(const UnitController& unit, int index, engine::Vec3 towardsCenter);

protected:
    float BlowMoment(float period) const override { return period * (1 - attackPointInAnimation); }
    void Strike(UnitTile& tile, UnitController& unit, ITargetable* target, float blow, bool didCrit) override;
};

class UnitIndividualRangedAttack : public UnitIndividualAttack {
public:
    // The blow leaves at this share of the period still to run.
    static constexpr float kReleasePoint = 0.4f;

    UnitIndividualRangedAttack();

    // Ranged units leap 2.5 towards the centre from where they stand.
    static engine::Vec3 JumpLanding(const UnitController& unit, int index, engine::Vec3 towardsCenter);

protected:
    float BlowMoment(float period) const override { return period * kReleasePoint; }
    // A second projectile flies at a random target within the tile's range, or the same one.
    void Strike(UnitTile& tile, UnitController& unit, ITargetable* target, float blow, bool didCrit) override;
};

// --- the group attack: the archers shoot one volley per period, each at its own member of the
// target group ---

class UnitGroupRangedAttack : public UnitEffectBase,
                              public IUnitEffectInit,
                              public IUnitEffectUpdate,
                              public IUnitAttackProgress {
public:
    // The volley leaves when this share of the period is left.
    static constexpr float kVolleyPoint = 0.25f;

    float damage = 10;
    float damagePrLevel = 4;
    float timeBetweenAttacks = 1.5f;

    float attackTime = 0;
    bool isAttacking = false;
    bool hasAttacked = false;
    float lastTargetTime = 0;
    std::vector<TargetableRef> targetGroup;

    void Init(UnitTile& tile) override;
    void Update(UnitTile& tile) override;
    bool IsAttacking(const UnitTile&) const override { return isAttacking || hasAttacked; }
    float OnAttackProgress(const UnitTile& tile) const override;

    float Period(const UnitTile& tile) const;
    const KingJump& Jump() const { return jump_; }

private:
    bool InRange(const UnitTile& tile, const UnitController& unit) const;
    void MoveTowards(UnitController& unit, int index, engine::Vec3 point) const;
    void FindTargetGroup(UnitTile& tile, const std::vector<UnitController*>& units);

    PerUnit<bool> inRange_;
    KingJump jump_;
    // Working lists kept between frames so that a frame allocates nothing.
    std::vector<UnitController*> units_;
    std::vector<ITargetable*> group_;
};

// --- attack animations ---

// Every frame each unit's own pose: its attack, a cleared block while it walks, or rest.
class UnitIndividualAttackMaterialAnimation : public UnitEffectBase, public IUnitEffectUpdate {
public:
    engine::Handle<BlendshapeAnimation> blendshapeAnimation;  // found on the tile when unset

    void Update(UnitTile& tile) override;
};

// Every frame the group's attack progress, for the shared material.
class UnitGroupAttackMaterialAnimation : public UnitEffectBase, public IUnitEffectUpdate {
public:
    engine::Handle<BlendshapeAnimation> blendshapeAnimation;
    float progress = 0;

    void Update(UnitTile& tile) override;
};

// The tile's BlendshapeAnimation when the handle is unset.
BlendshapeAnimation* FindBlendshape(engine::Handle<BlendshapeAnimation>& handle, UnitTile& tile);

}  // namespace game::effect::unit
