#include "game/meta/DifficultySettings.h"

#include <algorithm>

namespace game {

float DifficultySettings::WinStreakRotationMultiplier() {
    return streakRotationMultiplier * static_cast<float>(WinsInARow.value());
}

float DifficultySettings::LoseStreakRotationMultiplier() {
    const int steps = std::max(LossesInARow.value() - 2, 0);
    return -std::min(streakRotationMultiplier * static_cast<float>(steps), streakRotationMultiplierMax);
}

float DifficultySettings::PrLevelRotationMultiplier() {
    return prLevelRotationMultiplier * static_cast<float>(PlayerData::Levels::SelectedLevelIdx.value());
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
