#include "game/combat/Targetables.h"

#include <algorithm>
#include <limits>

#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "game/combat/ITargetable.h"
#include "game/combat/TargetGrid.h"

namespace game {

TargetableRef::TargetableRef(ITargetable* target) : target_(target) {
    if (auto* object = dynamic_cast<engine::Object*>(target)) {
        object_ = engine::Handle<engine::Object>(object);
        tracked_ = true;
    }
}

namespace {

TargetableList& ListOf(bool playerOwned) {
    return playerOwned ? Targetables::playerTargetables : Targetables::enemyTargetables;
}

// The list an attacker of the given side searches.
const TargetableList& ListFor(bool isPlayerTarget) {
    return isPlayerTarget ? Targetables::enemyTargetables : Targetables::playerTargetables;
}

engine::Vec3 PositionOf(ITargetable* target) {
    engine::Node* node = target->transform();
    return node ? node->Position() : engine::Vec3{};
}

// Walks the live entries that pass the land and king filters both queries share, handing each
// with its squared distance to visit. A king the attacker may take wins over everything at once:
// the walk stops and answers it.
template <typename Visit>
ITargetable* Scan(const TargetableList& list, bool requireOnLand, bool canTargetKing,
                  engine::Vec3 attackerPos, Visit visit) {
    for (size_t i = 0; i < list.size(); ++i) {
        ITargetable* target = list[i].Get();
        if (!target || !target->transform()) continue;
        if (requireOnLand && !target->IsOnLand()) continue;
        if (target->IsKing()) {
            if (canTargetKing) return target;
            continue;
        }
        visit(target, (PositionOf(target) - attackerPos).SqrLength());
    }
    return nullptr;
}

// Every change to a list goes through here, so that its grid knows to rebuild.
uint64_t listVersion = 1;

TargetGrid& GridOf(const TargetableList& list) {
    static TargetGrid player, enemy;
    return &list == &Targetables::playerTargetables ? player : enemy;
}

// The grid of the list, in step with it; null when the list is walked instead.
TargetGrid* SyncedGrid(const TargetableList& list) {
    if (!Targetables::useGrid) return nullptr;
    TargetGrid& grid = GridOf(list);
    return grid.Sync(list, listVersion) ? &grid : nullptr;
}

void RemoveGone(TargetableList& list) {
    ++listVersion;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const TargetableRef& ref) {
                                  ITargetable* t = ref.Get();
                                  return !t || !t->transform();
                              }),
               list.end());
}

}  // namespace

void Targetables::AddTargetable(ITargetable* targetable) {
    if (!targetable) return;
    const bool playerOwned = targetable->IsPlayerOwned();
    if (!playerOwned && targetable->IsKing()) return;
    ++listVersion;
    ListOf(playerOwned).emplace_back(targetable);
}

void Targetables::RemoveTargetable(ITargetable* targetable) {
    if (!targetable) return;
    // Looked for in both lists: a unit that leaves after its tile no longer knows its side, and
    // its entry would stay in its side's list for the rest of the run.
    for (TargetableList* list : {&playerTargetables, &enemyTargetables}) {
        auto it = std::find_if(list->begin(), list->end(),
                               [&](const TargetableRef& ref) { return ref.Raw() == targetable; });
        if (it == list->end()) continue;
        ++listVersion;
        list->erase(it);
        return;
    }
}

ITargetable* Targetables::Closest(const TargetableList& list, bool requireOnLand, engine::Vec3 attackerPos,
                                  bool canTargetKing) {
    if (TargetGrid* grid = SyncedGrid(list)) return grid->Closest(requireOnLand, attackerPos, canTargetKing);
    float bestDistance = std::numeric_limits<float>::max();
    ITargetable* best = nullptr;
    ITargetable* king =
        Scan(list, requireOnLand, canTargetKing, attackerPos, [&](ITargetable* t, float distance) {
            // Strictly smaller: of equal distances the earlier entry stays.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = t;
            }
        });
    return king ? king : best;
}

ITargetable* Targetables::GetClosestTargetable(bool isPlayerTarget, bool requireOnLand,
                                               engine::Vec3 attackerPos, bool canTargetKing) {
    const TargetableList& list = ListFor(isPlayerTarget);
    ITargetable* best = Closest(list, requireOnLand, attackerPos, canTargetKing);
    // Nothing on land: take the nearest afloat rather than stand idle.
    if (!best && requireOnLand) best = Closest(list, false, attackerPos, canTargetKing);
    return best;
}

ITargetable* Targetables::GetRandomTargetableInRange(bool isPlayerTarget, bool requireOnLand,
                                                     engine::Vec3 attackerPos, float range,
                                                     bool canTargetKing) {
    const TargetableList& list = ListFor(isPlayerTarget);
    const float rangeSqr = range * range;
    static std::vector<ITargetable*> inRange;
    inRange.clear();
    ITargetable* king = nullptr;
    if (TargetGrid* grid = SyncedGrid(list))
        grid->InRange(requireOnLand, attackerPos, rangeSqr, canTargetKing, king, inRange);
    else
        king = Scan(list, requireOnLand, canTargetKing, attackerPos, [&](ITargetable* t, float distance) {
            // The edge of the range counts as in range.
            if (distance <= rangeSqr) inRange.push_back(t);
        });
    if (king) return king;
    if (inRange.empty()) return nullptr;
    return inRange[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(inRange.size())))];
}

void Targetables::CleanupPlayerTargetables() {
    RemoveGone(playerTargetables);
}

void Targetables::CleanupEnemyTargetables() {
    RemoveGone(enemyTargetables);
}

void Targetables::CleanupAll() {
    CleanupPlayerTargetables();
    CleanupEnemyTargetables();
}

void Targetables::Clear() {
    ++listVersion;
    playerTargetables.clear();
    enemyTargetables.clear();
    GridOf(playerTargetables).Reset();
    GridOf(enemyTargetables).Reset();
}

bool Targetables::IsKingUnit(ITargetable* targetable) {
    return targetable && !targetable->IsPlayerOwned() && !targetable->IsKing() &&
           !targetable->IsTargetableGroup();
}

}  // namespace game
