/*
 * Turns trophy counts into a league, the progress inside it and the size of its next step.
 */
#include <gtest/gtest.h>

#include "game/meta/League.h"

using game::LeagueProgress;

TEST(LeagueProgress, LeaguesCompleteAtGrowingSteps) {
    struct Case {
        int trophies, league, have, need;
    };
    // League n + 1 costs 100 × (n + 1) more: 299 trophies pay 100 and leave 199 of 200, and ten
    // leagues take 5500.
    const Case cases[] = {
        {0, 0, 0, 100},         {99, 0, 99, 100},  {100, 1, 0, 200},     {299, 1, 199, 200},
        {300, 2, 0, 300},       {1000, 4, 0, 500}, {5499, 9, 999, 1000}, {5500, 10, 0, 1100},
        {9000, 10, 3500, 1100},  // the count stops at ten leagues; have may pass need
        {-7, 0, -7, 100},
    };
    for (const Case& c : cases) {
        const LeagueProgress p = LeagueProgress::FromTrophies(c.trophies);
        EXPECT_EQ(p.league, c.league) << c.trophies;
        EXPECT_EQ(p.have, c.have) << c.trophies;
        EXPECT_EQ(p.need, c.need) << c.trophies;
    }
    EXPECT_FLOAT_EQ(LeagueProgress::FromTrophies(299).Fill(), 199.0f / 200.0f);
    // A negative have gives an empty bar.
    EXPECT_EQ(LeagueProgress::FromTrophies(-7).Fill(), 0.0f);
}
