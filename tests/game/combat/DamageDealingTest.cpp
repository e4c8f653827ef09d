/*
 * Checks how a blow's damage is worked out, from the gathered crit stats through the random draw
 * to the rounded amount a unit delivers. The random generator is shared static state, so the tests
 * that resolve blows seed it first. One test replays a seed to learn which draw the blow will see,
 * and so pins both the strictness of the comparison and the number of draws used.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/combat/DamageDealing.h"

using game::CritStats;
using game::DamageDealing;

namespace {

struct BlowCase {
    const char* name;
    float damage;
    float critChance;
    float critDamage;
    float stackBonus;
    bool expectCrit;
    float expected;
};

}  // namespace

// The expected blow is damage, plus damage x critDamage on a crit, plus the stack bonus: 10 + 10 x
// 1.5 = 25, and 10 + 10 x 1 + 4 = 24.
TEST(DamageDealing, BlowAddsCritBonusAndStackBonus) {
    const BlowCase cases[] = {
        {"no effects never crit", 10.0f, 0.0f, 1.0f, 0.0f, false, 10.0f},
        {"a sure crit without damage bonus doubles", 10.0f, 1.0f, 1.0f, 0.0f, true, 20.0f},
        {"a chance above 1 always crits", 10.0f, 1.5f, 1.0f, 0.0f, true, 20.0f},
        {"crit damage adds its share of the base", 10.0f, 2.0f, 1.5f, 0.0f, true, 25.0f},
        {"stacking bonus is added without a crit", 10.0f, 0.0f, 3.0f, 4.0f, false, 14.0f},
        {"stacking bonus is not multiplied by a crit", 10.0f, 1.0f, 1.0f, 4.0f, true, 24.0f},
        {"zero damage stays zero but for the bonus", 0.0f, 1.0f, 1.0f, 2.0f, true, 2.0f},
    };
    for (const BlowCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Random::Seed(7);
        // Starts as the opposite of the expected answer, so a call that left the out parameter
        // unwritten would fail.
        bool didCrit = !c.expectCrit;
        const float blow = DamageDealing::ResolveBlow(c.damage, CritStats{c.critChance, c.critDamage},
                                                      c.stackBonus, didCrit);
        EXPECT_EQ(didCrit, c.expectCrit);
        EXPECT_FLOAT_EQ(blow, c.expected);
    }
}

TEST(DamageDealing, CritComesUpWhenTheDrawIsBelowTheChance) {
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        engine::Random::Seed(seed);
        // The first draw of the seed is the one the blow will use once the seed is set again; the
        // second is what must come up right after the blow.
        const float r = engine::Random::Value();
        const float after = engine::Random::Value();
        // A chance equal to the draw must not crit, since the comparison is strict; one a hair
        // above it must.
        for (float chance : {r, r + 1e-4f}) {
            engine::Random::Seed(seed);
            bool didCrit = false;
            DamageDealing::ResolveBlow(5.0f, CritStats{chance, 1.0f}, 0.0f, didCrit);
            EXPECT_EQ(didCrit, r < chance) << "seed " << seed << " chance " << chance;
            // One draw per blow, crit possible or not.
            EXPECT_EQ(engine::Random::Value(), after);
        }
    }
}

// The sums also pin the starting values: chance 0 + 0.1 + 0.25 = 0.35, and crit damage 1 + 0.5 +
// 0.25 = 1.75.
TEST(DamageDealing, GatheredCritStatsAddUp) {
    CritStats crit;
    crit.Add(0.1f, 0.5f);
    crit.Add(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(crit.critChance, 0.35f);
    EXPECT_FLOAT_EQ(crit.critDamage, 1.75f);
}

TEST(DamageDealing, UnitBlowRoundsHalvesToEven) {
    struct Case {
        float blow;
        float extraDamage;
        float expected;
    };
    // The product is rounded, not the blow: 5 x 1.5 = 7.5 goes up to 8, while 3 x 1.5 = 4.5 goes
    // down to 4. A blow of 0.5 delivers nothing.
    const Case cases[] = {
        {12.5f, 1.0f, 12.0f}, {13.5f, 1.0f, 14.0f}, {12.4f, 1.0f, 12.0f}, {12.6f, 1.0f, 13.0f},
        {5.0f, 1.5f, 8.0f},   {3.0f, 1.5f, 4.0f},   {0.5f, 1.0f, 0.0f},   {10.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DamageDealing::DeliveredUnitBlow(c.blow, c.extraDamage), c.expected)
            << c.blow << " x " << c.extraDamage;
    }
}
