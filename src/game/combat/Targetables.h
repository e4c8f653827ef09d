#pragma once
// The two target registries, one per side, and the target queries every attacker uses. Order is
// registration order; it breaks ties. Entries are weak: one whose object was destroyed without
// being removed answers null and is passed over until a clean-up removes it.
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"

namespace game {

class ITargetable;

// A weak reference to a target: null once the object behind it is destroyed.
class TargetableRef {
public:
    TargetableRef() = default;
    explicit TargetableRef(ITargetable* target);

    ITargetable* Get() const { return object_ || !tracked_ ? target_ : nullptr; }
    ITargetable* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Raw identity, valid also once the object is gone.
    ITargetable* Raw() const { return target_; }

private:
    ITargetable* target_ = nullptr;
    engine::Handle<engine::Object> object_;
    // Targets that are not scene objects (none in the game) never go away.
    bool tracked_ = false;
};

using TargetableList = std::vector<TargetableRef>;

class Targetables {
public:
    static inline TargetableList playerTargetables;
    static inline TargetableList enemyTargetables;
    // The target queries look through a grid over each long list (TargetGrid); they answer the
    // same as a walk of the list, which is what they do with this off.
    static inline bool useGrid = true;

    // The opponent's king tile is never registered: the opponent king is fought through its unit.
    static void AddTargetable(ITargetable* targetable);
    static void RemoveTargetable(ITargetable* targetable);

    // isPlayerTarget is the attacker's own side: true searches the opponent's list.
    static ITargetable* GetClosestTargetable(bool isPlayerTarget, bool requireOnLand,
                                             engine::Vec3 attackerPos, bool canTargetKing);
    static ITargetable* GetRandomTargetableInRange(bool isPlayerTarget, bool requireOnLand,
                                                   engine::Vec3 attackerPos, float range, bool canTargetKing);

    static void CleanupPlayerTargetables();
    static void CleanupEnemyTargetables();
    static void CleanupAll();
    static void Clear();

    // The opponent king's fighting unit: of the opponent's targets, the only one outside any
    // group (units stand in groups; the opponent's king tile is never a target).
    static bool IsKingUnit(ITargetable* targetable);

private:
    static ITargetable* Closest(const TargetableList& list, bool requireOnLand, engine::Vec3 attackerPos,
                                bool canTargetKing);
};

}  // namespace game
