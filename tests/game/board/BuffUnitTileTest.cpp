/*
 * Runs buff tiles and a spell against real unit tiles, where the results show in the tile's own
 * damage, unit count and blows instead of in a recording. Units are placed first, then a buff on a
 * neighbouring cell fires at once and changes them.
 */
#include <gtest/gtest.h>

#include "game/board/BuffTemplates.h"
#include "game/board/UnitTileLink.h"
#include "game/combat/AttackTile.h"
#include "game/combat/DamageDealing.h"
#include "game/combat/UnitTestSupport.h"

namespace {

// The real unit tiles with the real buff tiles and spells.
class BuffUnitTileTest : public unittest::UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        game::RegisterBuffTemplates(world.scene.Templates());
        world.StepFrames(1);
    }
    // These hooks are static and would carry over into the next test if they were not reset.
    void TearDown() override {
        game::UnitTileLink::current = {};
        game::AttackTile::critSources = nullptr;
        game::DamageDealing::unitBlowSources = {};
        UnitFixture::TearDown();
    }
    // The first neighbour of cell i other than the king's cell and `skip`.
    int RingNeighbour(int i, int skip = -1) const {
        // Searches from index 1 to pass over the king's cell.
        for (const auto& n : Cell(i)->neighbors)
            for (size_t k = 1; k < grid->elements.size(); ++k)
                if (grid->elements[k] == n && static_cast<int>(k) != skip) return static_cast<int>(k);
        return -1;
    }
};

}  // namespace

TEST_F(BuffUnitTileTest, BuffsRaiseAndFillTheRealUnitTile) {
    game::UnitTile* archers = Place(1, "Archers");
    const int units = archers->UnitCount();
    const int smith = RingNeighbour(1);
    ASSERT_TRUE(Cell(smith)->AddCard(Card("Blacksmith")));
    EXPECT_FLOAT_EQ(archers->ExtraDamage(), 1.15f);
    // Skips the Blacksmith's cell, which is already taken.
    ASSERT_TRUE(Cell(RingNeighbour(1, smith))->AddCard(Card("Farm")));
    EXPECT_EQ(archers->UnitCount(), units + 1);
}

TEST_F(BuffUnitTileTest, BloodLustAddsItsStacksToTheUnitsBlows) {
    game::UnitTile* peasants = Place(1, "Peasants");
    ASSERT_TRUE(peasants->AddCard(Card("BloodLust")));
    ASSERT_FALSE(peasants->LiveUnits().empty());
    const game::UnitController& unit = *peasants->LiveUnits()[0];
    unittest::Dummy* target = MakeDummy({0, 0, 8});
    bool crit = false;
    // No crit source around: the blow is the damage plus 0.5 a stack.
    EXPECT_FLOAT_EQ(game::DamageDealing::GetDamageUnitMelee(unit, target, 10, crit), 10.5f);
    // Each blow adds a stack before its damage is counted: 10 + 0.5, then 10 + 2 × 0.5 = 11.
    EXPECT_FLOAT_EQ(game::DamageDealing::GetDamageUnitMelee(unit, target, 10, crit), 11.0f);
    EXPECT_FALSE(crit);
    // Cleanup drops the stacks, so the next blow starts again from one.
    grid->Cleanup();
    EXPECT_FLOAT_EQ(game::DamageDealing::GetDamageUnitMelee(unit, target, 10, crit), 10.5f);
}
