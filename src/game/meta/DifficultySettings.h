#pragma once
// The opponent's strength across battles: boats carry more charge after a run of wins and less
// after a run of losses, and more on later levels. How much is authored in
// "Singletons/DifficultySettings".
#include "game/save/PlayerData.h"

namespace engine {
class AssetReader;
}

namespace game {

// The authored numbers of the streak and level terms.
struct DifficultyTuning {
    float streakRotationMultiplier = 0.1f;     // per streak step
    float streakRotationMultiplierMax = 0.5f;  // cap of the loss bonus
    float prLevelRotationMultiplier = 0.05f;   // per level index

    void Read(engine::AssetReader& r);
};

class DifficultySettings {
public:
    static inline IntData& WinsInARow = PlayerData::DifficultySettings::WinsInARow;
    static inline IntData& LossesInARow = PlayerData::DifficultySettings::LossesInARow;

    using Tuning = DifficultyTuning;
    static constexpr const char* kTuningPath = "Singletons/DifficultySettings";
    // The numbers in force: these defaults until LoadTuning reads the authored ones.
    static inline Tuning tuning;
    // Reads the authored numbers; without the file (or with a broken one, which the loader
    // reports) the defaults stay.
    static void LoadTuning();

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
