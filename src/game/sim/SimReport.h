#pragma once
// What `spinward sim` reports: one record per battle, the tally, and the save as the battles left
// it; as text lines for people and as one JSON object for tools.
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace game::sim {

enum class BattleResult { Won, Lost, Stuck };

const char* ResultName(BattleResult result);

struct BattleRecord {
    unsigned long long seed = 0;
    int level = 1;  // as the player counts levels, from 1
    std::string king;
    std::string opponent;  // the opponent's king
    BattleResult result = BattleResult::Stuck;
    int waves = 0;  // waves beaten
    int totalWaves = 0;
    int kingLives = 0;   // lives the player's king has left
    int unitsBuilt = 0;  // unit cards the bot put on the board (new tiles and level-ups)
    double gameSeconds = 0;
    double playerSeconds = 0;  // real seconds from the start to the result, at the speed the bot set
    double wallSeconds = 0;
    int errors = 0;             // error lines logged during the battle
    int talentDraws = 0;        // talent cards drawn in the menu before the battle
    int leaderboardVisits = 0;  // looks at the leaderboard (its dot lit) before the battle
    std::string unlockedKing;   // the king the battle's result unlocked; empty for none
};

// The save after the last battle: what a player would see in the menu.
struct SaveState {
    int level = 1;
    int coins = 0;
    int trophies = 0;
    int league = 0;       // the league stored as reached
    int division = 1;     // the leaderboard's division (a new one each time the player tops the board)
    int talentCards = 0;  // talent cards owned
    int talentDraws = 0;  // talent cards drawn in all
    std::vector<std::string> kings;  // kings owned, in the order they were unlocked
};

// One battle as a JSON object, and back (false for an object that is not one).
engine::Json BattleToJson(const BattleRecord& battle, bool wallSeconds = true);
bool BattleFromJson(const engine::Json& o, BattleRecord& out);

struct SimReport {
    std::vector<BattleRecord> battles;
    SaveState save;

    int Count(BattleResult result) const;
    int Errors() const;
    // Every battle ended (none stuck) and nothing logged an error.
    bool Sound() const;

    static std::string Line(const BattleRecord& battle);
    std::string SummaryLine() const;
    // wallSeconds: false leaves the wall time out, so two runs of one seed compare equal.
    engine::Json ToJson(bool wallSeconds = true) const;
};

}  // namespace game::sim
