#pragma once
// The balance report: for each king at each level the bot's win rate with its 95 % Wilson
// interval, how long the battles took in game and in player seconds, how far the losses got and
// how many lives the wins kept; checked against the curve the campaign aims for. As Markdown for
// people and as JSON for tools.
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "game/sim/SimReport.h"

namespace game::sim {

struct Interval {
    double low = 0, high = 0;
};

// The 95 % Wilson score interval of `wins` in `battles` (0..1); [0, 1] for no battles.
Interval WilsonInterval(int wins, int battles);

// The win rates the curve aims for at a level: at least 90 % on levels 1-3, between 40 % and 70 %
// from level 10 on, and a straight slide between the two in between.
Interval GoalBand(int level);
constexpr double kKingSpread = 0.15;          // the most the kings' rates may differ at a level
constexpr double kMinPlayerSeconds = 3 * 60;  // a battle's length as a player lives it
constexpr double kMaxPlayerSeconds = 8 * 60;

struct BalanceCell {
    std::string king;
    int level = 1;
    int battles = 0, wins = 0, stuck = 0, errors = 0;
    std::vector<int> stuckBattles;  // their numbers among the cell's battles, from 0
    std::vector<unsigned long long> stuckSeeds;
    Interval winInterval;
    double medianGameSeconds = 0, medianPlayerSeconds = 0;
    int totalWaves = 0;
    std::vector<int> wavesInLosses;  // sorted
    double meanLivesInWins = 0;      // 0 without a win

    double WinRate() const { return battles > 0 ? static_cast<double>(wins) / battles : 0; }
};

struct BalanceReport {
    std::vector<std::string> kings;
    std::vector<int> levels;
    int battles = 0;                 // per cell
    std::vector<BalanceCell> cells;  // level by level, kings in order within a level

    // Groups the records by king and level.
    static BalanceReport From(const std::vector<BattleRecord>& records, const std::vector<std::string>& kings,
                              const std::vector<int>& levels, int battles);
    const BalanceCell* Find(const std::string& king, int level) const;
    // The widest gap between two kings' win rates at the level.
    double Spread(int level) const;
    // Every battle ended and nothing logged an error.
    bool Sound() const;
    // The goals missed, one line each; empty when the curve meets them all.
    std::vector<std::string> Misses() const;

    std::string ToMarkdown(const std::string& command) const;
    engine::Json ToJson(const std::string& command) const;
};

}  // namespace game::sim
