#pragma once
// One battle of the balance report: a king at a level, played by the bot on a fresh save that
// holds what a player who won every level before it would have in hand. Its seed comes from the
// king, the level and the battle's number alone, so a battle plays the same whatever ran before.
#include <cstdint>
#include <string>

#include "game/sim/SimReport.h"

namespace game::sim {

struct BalanceTask {
    std::string king;
    int level = 1;  // from 1
    int index = 0;  // the battle's number among this king's battles at this level
};

uint64_t BalanceSeed(const BalanceTask& task);

// The coins a player holds on reaching the level after winning each one before it: the mean
// coins of a win for every level behind. The bot's menu walk spends them on talent cards.
int CoinsOnReaching(int level);

// The record of a battle that never played: stuck, one error counted.
BattleRecord UnplayedRecord(const BalanceTask& task);

// Plays the task on a fresh temporary save (removed afterwards); a battle that cannot start is
// reported stuck with an error counted.
BattleRecord PlayBalanceBattle(const BalanceTask& task);

}  // namespace game::sim
