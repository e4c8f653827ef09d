#pragma once
// What a unit tile makes its units from, and how their number and health grow with its level.
#include <string>

#include "engine/resources/AssetReader.h"

namespace game {

struct UnitData {
    std::string unitPrefab;  // the unit template
    int unitBaseCount = 1;
    int unitPrLevel = 0;
    float unitBaseHealth = 1;
    float unitHealthPrLevel = 0;
    // Radius of the tile's detection volume, and the reach of its ranged units.
    float attackRange = 3;

    // Base count plus the level's units plus the talent bonus, which every unit tile gets, the
    // opponent's included.
    int GetUnitCount(int tileLevel) const;
    // Health buffs scale only the base part.
    float GetUnitHealthMax(int tileLevel, float baseMultiplier) const;

    void Read(engine::AssetReader& r);
};

}  // namespace game
