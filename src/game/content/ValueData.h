#pragma once
// A level-scaled number of a tile, buff or talent, with the way its gain per level is shown.
#include <span>
#include <string>

#include "engine/resources/AssetReader.h"

namespace game {

struct ValueData {
    enum class IncreaseType : int { Multiply = 0, Power = 1, MultiplyAndPower = 2 };
    enum class DisplayType : int {
        None = -1,
        Value = 0,
        Amount = 1,
        PercentAdded = 2,
        PercentRemoved = 3,
        Percent = 4,
        Time = 5,
        TimeCumulative = 6,
    };

    std::string valueName;  // internal name: talent references find values by it
    std::string displayName;
    float startValue = 0;            // value at level 0
    float valueIncreasePrLevel = 0;  // step (Multiply) or base of the power part
    IncreaseType increaseType = IncreaseType::Multiply;
    float valueMultiplierPrLevel = 1;  // factor of the linear part
    float valuePowPrLevel = 1;         // exponent factor of the power part
    DisplayType displayType = DisplayType::None;

    float GetValueForLevel(int level) const;
    // The value rounded down.
    int GetAmountForLevel(int level) const;
    // The gain of this level over the one before, as the displayType shows it ("+25%", "1.5s").
    std::string GetValueForLevelAsString(int level) const;

    // Content fields: valueName, startValue, valueIncreasePrLevel, increaseType and displayType
    // are required; displayName, valueMultiplierPrLevel and valuePowPrLevel may be left out.
    void Read(engine::AssetReader& r);
};

std::span<const engine::EnumName<ValueData::IncreaseType>> EnumNames(ValueData::IncreaseType);
std::span<const engine::EnumName<ValueData::DisplayType>> EnumNames(ValueData::DisplayType);

}  // namespace game
