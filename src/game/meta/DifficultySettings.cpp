/*
 * Turns the stored win and loss streaks and the selected level into one multiplier. UpdateStreaks
 * moves the counters after a battle, and RotationMultiplier sums three terms computed from the
 * current values and the shared tuning. Nothing is cached, so a changed counter shows in the next
 * call.
 */
#include "game/meta/DifficultySettings.h"

#include <algorithm>

#include "engine/resources/Resources.h"

namespace game {

void DifficultyTuning::Read(engine::AssetReader& r) {
    r.Optional("streakRotationMultiplier", streakRotationMultiplier, {0, 1});
    r.Optional("streakRotationMultiplierMax", streakRotationMultiplierMax, {0, 5});
    r.Optional("prLevelRotationMultiplier", prLevelRotationMultiplier, {0, 1});
}

void DifficultySettings::LoadTuning() {
    const Tuning* authored = engine::Resources::Load<Tuning>(kTuningPath);
    // Assigns the whole struct, so a reload without a file also drops numbers read earlier.
    tuning = authored ? *authored : Tuning{};
}

float DifficultySettings::WinStreakRotationMultiplier() {
    return tuning.streakRotationMultiplier * static_cast<float>(WinsInARow.value());
}

// With the default tuning, 5 losses give 3 steps and -0.3; 8 losses give 6 steps, where 0.6 is
// capped to -0.5.
float DifficultySettings::LoseStreakRotationMultiplier() {
    const int steps = std::max(LossesInARow.value() - 2, 0);
    return -std::min(tuning.streakRotationMultiplier * static_cast<float>(steps),
                     tuning.streakRotationMultiplierMax);
}

float DifficultySettings::PrLevelRotationMultiplier() {
    return tuning.prLevelRotationMultiplier *
           static_cast<float>(PlayerData::Levels::SelectedLevelIdx.value());
}

float DifficultySettings::RotationMultiplier() {
    return WinStreakRotationMultiplier() + LoseStreakRotationMultiplier() + PrLevelRotationMultiplier();
}

void DifficultySettings::UpdateStreaks(bool didWin) {
    if (didWin) {
        WinsInARow.Add(1);
        LossesInARow.value(0);
    } else {
        WinsInARow.value(0);
        LossesInARow.Add(1);
    }
}

}  // namespace game
