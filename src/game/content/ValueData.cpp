/*
 * Computes a value's size at a level and turns it into the text shown for that level.
 * GetValueForLevel is the one formula; the amount and the text are both derived from it, so a
 * change there alters the numbers and their display together. The text usually compares the level
 * with the one before, and displayType picks how the difference is formed and rounded.
 */
#include "game/content/ValueData.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Transcendental.h"
#include "game/content/NumberText.h"

namespace game {
namespace {

constexpr engine::EnumName<ValueData::IncreaseType> kIncreaseTypes[] = {
    {"Multiply", ValueData::IncreaseType::Multiply},
    {"Power", ValueData::IncreaseType::Power},
    {"MultiplyAndPower", ValueData::IncreaseType::MultiplyAndPower},
};

constexpr engine::EnumName<ValueData::DisplayType> kDisplayTypes[] = {
    {"None", ValueData::DisplayType::None},
    {"Value", ValueData::DisplayType::Value},
    {"Amount", ValueData::DisplayType::Amount},
    {"PercentAdded", ValueData::DisplayType::PercentAdded},
    {"PercentRemoved", ValueData::DisplayType::PercentRemoved},
    {"Percent", ValueData::DisplayType::Percent},
    {"Time", ValueData::DisplayType::Time},
    {"TimeCumulative", ValueData::DisplayType::TimeCumulative},
};

std::string Percent(const char* sign, float value) {
    return sign + std::to_string(RoundToInt(value)) + "%";
}

}  // namespace

// The span views a table with static storage, so it stays valid after the call.
std::span<const engine::EnumName<ValueData::IncreaseType>> EnumNames(ValueData::IncreaseType) {
    return kIncreaseTypes;
}
std::span<const engine::EnumName<ValueData::DisplayType>> EnumNames(ValueData::DisplayType) {
    return kDisplayTypes;
}

float ValueData::GetValueForLevel(int level) const {
    const float l = static_cast<float>(level);
    const float linear = valueIncreasePrLevel * valueMultiplierPrLevel * l;
    // The level scales the exponent, not the base: base 2 with factor 1 adds 8 at level 3. At
    // level 0 the exponent is 0, so this part is 1 rather than 0.
    const float power = engine::Pow(valueIncreasePrLevel, valuePowPrLevel * l);
    switch (increaseType) {
        case IncreaseType::Multiply:
            return startValue + linear;
        case IncreaseType::Power:
            return startValue + power;
        case IncreaseType::MultiplyAndPower:
            return startValue + linear + power;
    }
    return startValue;
}

int ValueData::GetAmountForLevel(int level) const {
    return FloorToInt(GetValueForLevel(level));
}

std::string ValueData::GetValueForLevelAsString(int level) const {
    const float v = GetValueForLevel(level);
    // There is no level before 0, so 0 stands in and the Value and Time texts show the full value
    // there.
    const float w = level <= 0 ? 0.0f : GetValueForLevel(level - 1);
    const float a = 100 * v;
    const float b = 100 * w;
    switch (displayType) {
        case DisplayType::Value:
            return FloatText(v - w);
        case DisplayType::Amount: {
            // Both totals are rounded down before subtracting, so the gains add up to the real
            // amount: start 1 with step 0.5 shows "+0" at level 1 and "+1" at level 2.
            const int before = level <= 0 ? 0 : GetAmountForLevel(level - 1);
            return "+" + std::to_string(GetAmountForLevel(level) - before);
        }
        case DisplayType::PercentAdded:
            // The value is a multiplier with 1 as its neutral point: going from 1.25 to 1.5 is 50
            // - 25, shown as "+25%".
            return Percent("+", (a - 100) - (w > 0 ? b - 100 : w));
        case DisplayType::PercentRemoved:
            // The mirrored case for multipliers that shrink: from 1 to 0.9 is 10 - 0, shown as
            // "-10%".
            return Percent("-", w > 0 ? (100 - a) - (100 - b) : 100 - a);
        case DisplayType::Percent:
            return Percent("+", a - b);
        case DisplayType::Time:
            return FloatText(v - w) + "s";
        case DisplayType::TimeCumulative:
            // Shows the whole time reached at this level, not the gain.
            return FloatText(v) + "s";
        case DisplayType::None:
            break;
    }
    // None also ends here, so a value with that type can be loaded but asking for its text logs an
    // error.
    engine::Log::Error("Unsupported value displayType! " + displayName + " - " + valueName);
    return "+" + FloatText(v);
}

void ValueData::Read(engine::AssetReader& r) {
    r.Field("valueName", valueName);
    r.Optional("displayName", displayName);
    r.Field("startValue", startValue);
    r.Field("valueIncreasePrLevel", valueIncreasePrLevel);
    r.Field("increaseType", increaseType);
    r.Optional("valueMultiplierPrLevel", valueMultiplierPrLevel);
    r.Optional("valuePowPrLevel", valuePowPrLevel);
    r.Field("displayType", displayType);
}

}  // namespace game
