/*
 * Tests how a ValueData turns a level into a number and then into the text shown for it, and the
 * float formatting and rounding helpers in NumberText. Most tests build their value with Make and
 * compare tables of hand-worked results, first the raw value, then the amount rounded down, then
 * the text per display type. The last test reads a ValueData from JSON through an AssetReader,
 * including the message for a word that is not allowed.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/content/NumberText.h"
#include "game/content/ValueData.h"

using namespace game;
using Increase = ValueData::IncreaseType;
using Display = ValueData::DisplayType;

namespace {

// The defaults of 1 are neutral: a Multiply value then grows by `step` per level. The two names
// are fixed because the unsupported display test expects them in its log message.
ValueData Make(Increase increase, float start, float step, float multiplier = 1, float pow = 1,
               Display display = Display::Value) {
    ValueData v;
    v.valueName = "damage";
    v.displayName = "Damage";
    v.startValue = start;
    v.valueIncreasePrLevel = step;
    v.increaseType = increase;
    v.valueMultiplierPrLevel = multiplier;
    v.valuePowPrLevel = pow;
    v.displayType = display;
    return v;
}

TEST(ValueData, ValueForLevelFollowsTheIncreaseType) {
    // Multiply gives start + step x level x multiplier: 10 + 2 x 3 x 1.5 = 19. Power gives start +
    // step to the power of (level x pow): 4 to the power of 1.5 is 8. MultiplyAndPower adds both
    // parts to the start: 1 + 2 x 2 x 1 + 2 to the power of 1 = 7.
    struct Case {
        ValueData value;
        int level;
        float expected;
    } cases[] = {
        {Make(Increase::Multiply, 10, 2, 1.5f), 0, 10},
        {Make(Increase::Multiply, 10, 2, 1.5f), 3, 19},
        {Make(Increase::Multiply, 1, -0.25f), 2, 0.5f},
        // The power part is 1 at level 0: the value starts one above startValue.
        {Make(Increase::Power, 0, 2, 1, 1), 0, 1},
        {Make(Increase::Power, 5, 2, 1, 1), 3, 13},
        {Make(Increase::Power, 0, 4, 1, 0.5f), 3, 8},
        {Make(Increase::MultiplyAndPower, 1, 2, 1, 0.5f), 0, 2},
        {Make(Increase::MultiplyAndPower, 1, 2, 1, 0.5f), 2, 7},
        {Make(Increase::MultiplyAndPower, 0, 3, 2, 1), 1, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << int(c.value.increaseType) << " level " << c.level);
        EXPECT_FLOAT_EQ(c.value.GetValueForLevel(c.level), c.expected);
    }
}

TEST(ValueData, AmountRoundsTheValueDown) {
    const ValueData v = Make(Increase::Multiply, 2.5f, 0.75f);
    EXPECT_EQ(v.GetAmountForLevel(0), 2);
    EXPECT_EQ(v.GetAmountForLevel(1), 3);  // 3.25
    EXPECT_EQ(v.GetAmountForLevel(2), 4);  // 4.0
    // Rounding goes towards minus infinity; cutting off the decimals would give 0 here.
    EXPECT_EQ(Make(Increase::Multiply, -0.5f, 0).GetAmountForLevel(0), -1);
}

// What a card or talent shows for a level: the gain over the level before.
TEST(ValueData, TextShowsTheGainOfTheLevelInItsDisplayType) {
    // Level 0 has no level before it, so it shows the value itself. For 10, 2 and 1.5, level 3
    // shows 19 - 16 = 3. Amounts are rounded down before they are subtracted: 2.5 and 3.25 become
    // 2 and 3, so level 1 shows +1 although the raw gain is 0.75. TimeCumulative is the exception
    // and shows the full value, 1.75s rather than 0.25s.
    struct Case {
        ValueData value;
        int level;
        // At level 0 PercentAdded and PercentRemoved measure from 1, so 1.25 reads +25% and 0.9
        // reads -10%. Percent measures from 0, so 0.1 reads +10%.
        const char* expected;
    } cases[] = {
        {Make(Increase::Multiply, 10, 2, 1.5f, 1, Display::Value), 0, "10"},
        {Make(Increase::Multiply, 10, 2, 1.5f, 1, Display::Value), 3, "3"},
        {Make(Increase::Power, 0, 2, 1, 1, Display::Value), 3, "4"},
        {Make(Increase::Multiply, 0.1f, 0.2f, 1, 1, Display::Value), 1, "0.2"},
        {Make(Increase::Multiply, 2.5f, 0.75f, 1, 1, Display::Amount), 0, "+2"},
        {Make(Increase::Multiply, 2.5f, 0.75f, 1, 1, Display::Amount), 1, "+1"},
        {Make(Increase::Multiply, 2.5f, 0.75f, 1, 1, Display::Amount), 2, "+1"},
        {Make(Increase::Multiply, 1.25f, 0.25f, 1, 1, Display::PercentAdded), 0, "+25%"},
        {Make(Increase::Multiply, 1.25f, 0.25f, 1, 1, Display::PercentAdded), 1, "+25%"},
        {Make(Increase::Multiply, 1.1f, 0.05f, 1, 1, Display::PercentAdded), 2, "+5%"},
        {Make(Increase::Multiply, 0.9f, -0.1f, 1, 1, Display::PercentRemoved), 0, "-10%"},
        {Make(Increase::Multiply, 0.9f, -0.1f, 1, 1, Display::PercentRemoved), 1, "-10%"},
        {Make(Increase::Multiply, 0.1f, 0.05f, 1, 1, Display::Percent), 0, "+10%"},
        {Make(Increase::Multiply, 0.1f, 0.05f, 1, 1, Display::Percent), 2, "+5%"},
        // 100 x 0.025 is 2.5 and 100 x 0.035 is 3.5 in single precision: halves go to even.
        {Make(Increase::Multiply, 0.025f, 0, 1, 1, Display::Percent), 0, "+2%"},
        {Make(Increase::Multiply, 0.035f, 0, 1, 1, Display::Percent), 0, "+4%"},
        {Make(Increase::Multiply, 1.5f, 0.25f, 1, 1, Display::Time), 0, "1.5s"},
        {Make(Increase::Multiply, 1.5f, 0.25f, 1, 1, Display::Time), 1, "0.25s"},
        {Make(Increase::Multiply, 1.5f, 0.25f, 1, 1, Display::TimeCumulative), 1, "1.75s"},
        // 15.000001 has more digits than a float keeps: it shows as 15.
        {Make(Increase::Multiply, 15.000001f, 0, 1, 1, Display::TimeCumulative), 4, "15s"},
    };
    engine::Log::Capture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "display " << int(c.value.displayType) << " level " << c.level);
        EXPECT_EQ(c.value.GetValueForLevelAsString(c.level), c.expected);
    }
    // An empty log shows that none of these display types ended in the error branch that the next
    // test covers.
    EXPECT_TRUE(log.Entries().empty());
}

TEST(ValueData, UnsupportedDisplayLogsAndShowsTheValue) {
    engine::Log::Capture log;
    engine::Log::SetQuiet(true);
    const ValueData v = Make(Increase::Multiply, 2, 1.5f, 1, 1, Display::None);
    // The whole value 2 + 1.5 = 3.5 with a plus sign, not the gain of 1.5. EXPECT keeps the test
    // running on a mismatch, so the quiet flag is reset below; no fixture does that here.
    EXPECT_EQ(v.GetValueForLevelAsString(1), "+3.5");
    engine::Log::SetQuiet(false);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.Entries()[0].message, "Unsupported value displayType! Damage - damage");
}

TEST(NumberText, FloatTextAndRounding) {
    // Seven significant digits are kept and trailing zeros dropped: 1234567 still fits, while
    // 12345678 is rounded and switches to an exponent.
    struct Text {
        float value;
        const char* text;
    } texts[] = {{15.000001f, "15"},
                 {0.1f, "0.1"},
                 {-2.5f, "-2.5"},
                 {1234567.0f, "1234567"},
                 {12345678.0f, "1.234568e+07"},
                 {0.0f, "0"},
                 {1e-8f, "1e-08"}};
    for (const Text& t : texts) EXPECT_EQ(FloatText(t.value), t.text) << t.value;

    // Nearest sends halves to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, while floor
    // takes -0.4 to -1. Values beyond the int range stop at its ends. The lowest int is written as
    // a subtraction because 2147483648 itself does not fit an int.
    struct Round {
        float value;
        int nearest, floor;
    } rounds[] = {{2.5f, 2, 2},
                  {3.5f, 4, 3},
                  {-2.5f, -2, -3},
                  {0.5f, 0, 0},
                  {1.5f, 2, 1},
                  {2.6f, 3, 2},
                  {-0.4f, 0, -1},
                  {3e9f, 2147483647, 2147483647},
                  {-3e9f, -2147483647 - 1, -2147483647 - 1}};
    for (const Round& r : rounds) {
        EXPECT_EQ(RoundToInt(r.value), r.nearest) << r.value;
        EXPECT_EQ(FloorToInt(r.value), r.floor) << r.value;
    }
}

TEST(ValueData, ReadsFromContentWithDefaultsForTheOptionalFactors) {
    const auto json = engine::ParseJson(R"({"valueName": "health", "startValue": 1.2,
        "valueIncreasePrLevel": 0.1, "increaseType": "Multiply", "displayType": "PercentAdded"})");
    ASSERT_TRUE(json);
    // The path is a label for messages; the content comes from the string above.
    engine::AssetReader reader(*json, "Talents/Health.json");
    ValueData v;
    ASSERT_TRUE(reader.Read(v)) << reader.Error();
    EXPECT_EQ(v.valueName, "health");
    EXPECT_EQ(v.displayType, Display::PercentAdded);
    // 1.2 + 0.1 x 2 = 1.4 holds just when the multiplier left out of the JSON is read as 1.
    // displayName is left out too, and reading still succeeds.
    EXPECT_FLOAT_EQ(v.GetValueForLevel(2), 1.4f);

    const auto bad = engine::ParseJson(R"({"valueName": "health", "startValue": 1.2,
        "valueIncreasePrLevel": 0.1, "increaseType": "Linear", "displayType": "Percent"})");
    // A second reader for the second document. "Linear" is a valid string but not an allowed word,
    // so the error lists the three accepted ones after the label and field name.
    engine::AssetReader badReader(*bad, "Talents/Health.json");
    EXPECT_FALSE(badReader.Read(v));
    EXPECT_EQ(badReader.Error(),
              "Talents/Health.json: field 'increaseType' must be one of Multiply, Power, MultiplyAndPower");
}

}  // namespace
