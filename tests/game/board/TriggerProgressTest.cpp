/*
 * Pins two pieces of board arithmetic without a scene: how looks add points to a tile until it
 * fires, and which positions count as neighbours. AddTriggerLook changes the progress passed by
 * reference, so the tests carry one variable from look to look and check both the returned ratios
 * and what remains.
 */
#include <gtest/gtest.h>

#include "game/board/GridNeighbours.h"
#include "game/board/TriggerProgress.h"

using namespace game;
using engine::Vec3;

namespace {

// Looks (at `points` each) until the first firing; 0 when none within `limit`.
int LooksToFire(int required, float points, float& progress, int limit = 1000) {
    for (int look = 1; look <= limit; ++look)
        if (AddTriggerLook(progress, required, points, false).fired) return look;
    return 0;
}

}  // namespace

// For 5 points at 2 a look the ratios run 0.4, 0.8, 1.2, so the third look fires.
TEST(TriggerProgress, FiresWhenTheRatioPassesPointNineNine) {
    struct Case {
        int required;
        float points;
        int firstFire;
    } cases[] = {
        {3, 1.0f, 3},
        {100, 1.0f, 100},  // 99 / 100 is 0.99 exactly in float and does not fire
        {1, 1.0f, 1},
        {1, 0.1f, 10},  // ten float tenths sum to a hair under 1: the 0.99 margin still fires them
        {5, 2.0f, 3},
    };
    for (const Case& c : cases) {
        float progress = 0;
        EXPECT_EQ(LooksToFire(c.required, c.points, progress), c.firstFire)
            << c.required << " / " << c.points;
    }
}

TEST(TriggerProgress, ThreePointTileFiresOnEveryThirdLook) {
    float progress = 0;
    std::vector<int> fired;
    for (int look = 1; look <= 9; ++look)
        if (AddTriggerLook(progress, 3, 1.0f, false).fired) fired.push_back(look);
    EXPECT_EQ(fired, (std::vector<int>{3, 6, 9}));
    EXPECT_FLOAT_EQ(progress, 0.0f);
}

TEST(TriggerProgress, SurplusCarriesOverAndTheBarShowsBothRatios) {
    float progress = 2.5f;
    // 2.5 + 1 = 3.5 points give a ratio of 3.5 / 2 = 1.75. Firing takes off 2 and leaves 1.5, a
    // ratio of 0.75.
    const TriggerLook look = AddTriggerLook(progress, 2, 1.0f, false);
    EXPECT_TRUE(look.fired);
    EXPECT_FLOAT_EQ(look.ratio, 1.75f);
    EXPECT_FLOAT_EQ(progress, 1.5f);
    EXPECT_FLOAT_EQ(look.ratioAfter, 0.75f);
}

TEST(TriggerProgress, FillAtOnceFiresAndLeavesNothing) {
    float progress = 0.5f;
    const TriggerLook look = AddTriggerLook(progress, 50, 1.0f, true);
    EXPECT_TRUE(look.fired);
    EXPECT_FLOAT_EQ(progress, 0.0f);
}

TEST(TriggerProgress, NoRequiredPointsFiresEveryLookWithoutGrowing) {
    float progress = 0;
    for (int i = 0; i < 3; ++i) {
        const TriggerLook look = AddTriggerLook(progress, 0, 1.0f, false);
        EXPECT_TRUE(look.fired);
        EXPECT_FLOAT_EQ(look.ratio, 1.0f);
    }
    EXPECT_FLOAT_EQ(progress, 0.0f);
}

TEST(GridNeighbours, StrictlyUnderTwoUnitsAndNeverItself) {
    const std::vector<Vec3> positions = {
        {0, 0, 0}, {2.0f, 0, 0}, {0, 0, 1.999f}, {0, 1.7f, 0}, {-1.7f, 0, 0}};
    // A distance of exactly 2 is not near enough, so index 1 is left out while 1.999 counts.
    // Indices outside the list, 7 and -1 below, give an empty result.
    EXPECT_EQ(FindNeighbours(positions, 0), (std::vector<int>{2, 3, 4}));
    // 3D distance: (2, 0, 0) to (0, 1.7, 0) is about 2.62.
    EXPECT_EQ(FindNeighbours(positions, 1), (std::vector<int>{}));
    EXPECT_TRUE(FindNeighbours(positions, 7).empty());
    EXPECT_TRUE(FindNeighbours(positions, -1).empty());
}
