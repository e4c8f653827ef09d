#pragma once
// The local league table: 99 generated opponents whose trophies lie just above the player's.
// The player advances a division by passing the best of them; between battles their scores
// drift a little. These operations sit beside the stored table they work on.
#include <optional>
#include <string>
#include <vector>

#include "game/save/PlayerData.h"

namespace game::PlayerData::Ranking {

constexpr int kTierSize = 99;
// The span of trophies a new tier covers above the player.
constexpr int kTierSpan = 100;

// A fresh tier around the player's trophies (BuildNewTier of an empty list).
std::vector<Rank> GetDefaultRanking();
// Empties `list` and returns a new tier, sorted by score ascending.
std::vector<Rank> BuildNewTier(std::vector<Rank>& list);
// After a battle: build the first tier, let scores drift, or open the next division.
void UpdateRanks();
// The player's trophies are above the best stored score.
bool HasReachedNewDivision();
// Some scores move by a few trophies; returns the rows sorted by score ascending.
std::vector<Rank> ShiftScores(std::vector<Rank> list);
// The stored table with the player's own row inserted after every row of equal score.
std::vector<Rank> GetRanksWithPlayer();
// Where the player's row goes in GetRanksWithPlayer.
int PlayerPosition();
// The table with the player's row, in one error-log line, for diagnosis.
void DebugList();

// A generated opponent of that score.
Rank GetNew(int score);
// "Player#" and seven digits, not yet used in the stored table.
std::string GetRandomPlayerNameNumber();

// A stored row, other than one named like the player, drawn at random to be the next opponent.
std::optional<Rank> PickOpponent();

}  // namespace game::PlayerData::Ranking
