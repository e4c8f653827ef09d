#pragma once
// Plays balance battles in worker processes, one forked child per battle and at most `jobs` at a
// time. Each child starts from the parent's state before any battle, so a battle's record is the
// same whether it runs alone, first or last.
#include <functional>
#include <vector>

#include "game/sim/BalanceBattle.h"

namespace game::sim {

// Told after each battle: how many are done, and the record of the one that just ended.
using BattleDone = std::function<void(int done, const BattleRecord& record)>;

// The records in the order of the tasks. A worker that dies or answers garbage gives a stuck
// record with an error counted.
std::vector<BattleRecord> PlayBalanceBattles(const std::vector<BalanceTask>& tasks, int jobs,
                                             const BattleDone& onDone = {});

}  // namespace game::sim
