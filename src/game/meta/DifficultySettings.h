#pragma once
// The opponent's strength across battles: boats carry more charge after a run of wins and less
// after a run of losses, and more on later levels.
#include "game/save/PlayerData.h"

namespace game {

class DifficultySettings {
public:
    static inline IntData& WinsInARow = PlayerData::DifficultySettings::WinsInARow;
    static inline IntData& LossesInARow = PlayerData::DifficultySettings::LossesInARow;

    static constexpr float streakRotationMultiplier = 0.1f;
    static constexpr float streakRotationMultiplierMax = 0.5f;
    static constexpr float prLevelRotationMultiplier = 0.05f;

    static float WinStreakRotationMultiplier();
    // Zero for the first two losses in a row, then a growing, capped reduction.
    static float LoseStreakRotationMultiplier();
    static float PrLevelRotationMultiplier();
    static float RotationMultiplier();
    static float RotationReductionMultiplier() { return WinStreakRotationMultiplier(); }

    // After a battle: a win extends the win streak and ends the loss streak, and the reverse.
    static void UpdateStreaks(bool didWin);
};

}  // namespace game
