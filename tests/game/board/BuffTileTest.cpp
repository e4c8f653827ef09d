/*
 * Places buff tiles on a recording board and checks what each firing gives the tiles around, along
 * with spin, crits, card matching, level visuals and the refusal of bad effect entries. Placing a
 * buff fires it once, so tests that need units put them down first and count that firing in their
 * totals; later firings come from TriggerBuffs. Stat changes reach the fixture's stats map through
 * the unit tile link, while texts, sounds and flashes land in recordings that are cleared just
 * before the step being measured. A second fixture adds the real king to check how placed cards
 * change him.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/services/Feedback.h"
#include "framework/services/FloatingTextService.h"
#include "framework/services/Sounds.h"
#include "game/board/BuffEffects.h"
#include "game/board/BuffFixture.h"
#include "game/board/KingTemplates.h"
#include "game/board/KingTile.h"
#include "game/combat/DamageDealing.h"

namespace {

using bufftest::BuffFixture;
using game::BuffTile;
using game::effect::buff::BuffEffectBase;

class BuffTileTest : public BuffFixture {
protected:
    // The first cell other than the king's that is not next to cell i.
    int FarFrom(int i) const {
        // Starts at 1 because index 0 is the king's cell, and gives -1 when no cell qualifies.
        for (int j = 1; j < static_cast<int>(grid->elements.size()); ++j)
            if (j != i && !IsNeighbour(i, j)) return j;
        return -1;
    }
    // Neighbours of cell i other than the king's cell, in neighbour order.
    std::vector<int> RingNeighbours(int i) const {
        // Cell 1 has six neighbours including the king's cell, so five are left for a test to
        // build on.
        std::vector<int> out;
        for (size_t n = 0; n < Cell(i)->neighbors.size(); ++n)
            if (Neighbour(i, n) != 0) out.push_back(Neighbour(i, n));
        return out;
    }
    // Holds the texts shown since the last clear, in order, so comparing the whole list also
    // proves that nothing else was shown.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& t : framework::FloatingTextService::Recording().Shown()) out.push_back(t.text);
        return out;
    }
};

}  // namespace

TEST_F(BuffTileTest, FiringRaisesOnlyTheNeighbouringUnitTiles) {
    const std::vector<int> near = RingNeighbours(1);
    ASSERT_GE(near.size(), 2u);
    const int far = FarFrom(1);
    game::BoardTile* nearUnit = Place(near[0], "Archers");
    game::BoardTile* tower = Place(near[1], "Watchtower");  // a stand-in attack tile
    game::BoardTile* farUnit = Place(far, "Peasants");
    // Drops what the three placements recorded, so that the texts read below come from the
    // Blacksmith.
    framework::ClearRecordings();

    // Placing the buff fires it at once.
    Place(1, "Blacksmith");
    // The recorded stat starts at 1 and one firing adds 0.15.
    EXPECT_FLOAT_EQ(stats[nearUnit].damage, 1.15f);
    // Looks with count because stats[farUnit] would create the entry; no entry means the link was
    // never called for that tile.
    EXPECT_EQ(stats.count(farUnit), 0u);
    EXPECT_EQ(stats.count(tower), 0u);
    EXPECT_EQ(stats.count(TileOn(0)), 0u);  // the king is not buffed by firing
    const std::vector<std::string> texts = Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "<sprite=3>15% DAMAGE"), texts.end());

    // Every firing adds the multiplier again; a level adds its per-level share.
    Buff(1)->TriggerBuffs();
    EXPECT_FLOAT_EQ(stats[nearUnit].damage, 1.3f);
    // Levelling up does not fire the buff. Only the TriggerBuffs after it counts, adding 0.15 +
    // 0.10 = 0.25 and taking the total from 1.3 to 1.55.
    ASSERT_TRUE(Buff(1)->AddCard(Card("Blacksmith")));
    Buff(1)->TriggerBuffs();
    EXPECT_FLOAT_EQ(stats[nearUnit].damage, 1.3f + 0.25f);
}

TEST_F(BuffTileTest, StatTextsPerEffect) {
    struct Case {
        const char* card;
        const char* text;
        // A pointer to member lets each case name the one recorded stat its buff should raise.
        float bufftest::UnitStats::*stat;
        float expected;
    };
    const Case cases[] = {
        {"WarDrums", "<sprite=0>15% ATK SPD", &bufftest::UnitStats::attackSpeed, 1.15f},
        {"Blacksmith", "<sprite=3>15% DAMAGE", &bufftest::UnitStats::damage, 1.15f},
        {"Sanctuary", "<sprite=1>20% HEALTH", &bufftest::UnitStats::health, 1.2f},
    };
    int cell = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        stats.clear();
        framework::ClearRecordings();
        // The unit has to stand there before the buff does, since the buff fires as it is placed.
        game::BoardTile* unit = Place(FreeNeighbour(cell), "Archers");
        Place(cell, c.card);
        EXPECT_FLOAT_EQ(stats[unit].*(c.stat), c.expected);
        const std::vector<std::string> texts = Texts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.text), texts.end());
        // The buffs go on cells 1, 3 and 5, and the earlier ones stay on the board.
        cell += 2;
    }
}

TEST_F(BuffTileTest, FarmCountsOnlyUnitTilesAndStaggersItsTexts) {
    const std::vector<int> near = RingNeighbours(1);
    ASSERT_GE(near.size(), 3u);
    Place(near[0], "Watchtower");
    game::BoardTile* first = Place(near[1], "Archers");
    game::BoardTile* second = Place(near[2], "Peasants");
    framework::ClearRecordings();

    Place(1, "Farm");
    EXPECT_EQ(stats[first].units, 1);
    EXPECT_EQ(stats[second].units, 1);
    std::vector<float> delays;
    for (const auto& t : framework::FloatingTextService::Recording().Shown())
        if (t.text == "<sprite=2>1 UNITS") delays.push_back(t.delay);
    // The second text waits 0.35 s after the first. The Watchtower comes before both units in
    // neighbour order but takes no slot in the stagger.
    EXPECT_EQ(delays, (std::vector<float>{0.0f, 0.35f}));

    // A level adds unitsToAddPrLevel more to each.
    ASSERT_TRUE(Buff(1)->AddCard(Card("Farm")));
    Buff(1)->TriggerBuffs();
    // One unit from placement plus 1 + 1 from the level 1 firing makes 3.
    EXPECT_EQ(stats[first].units, 3);
}

TEST_F(BuffTileTest, NoUnitsForAZeroCountButTheTextStillShows) {
    game::BoardTile* unit = Place(RingNeighbours(1)[0], "Archers");
    Place(1, "Farm");
    auto* farm = dynamic_cast<game::effect::buff::BuffEffectUnitAddUnit*>(Buff(1)->buffEffects[0].get());
    ASSERT_NE(farm, nullptr);
    // Changes the live effect of this one tile. The tile is at level 0, so the count stays at -1,
    // and clearing stats below forgets the unit that placement already gave.
    farm->unitsToAdd = -1;
    farm->unitsToAddPrLevel = 0;
    stats.clear();
    framework::ClearRecordings();
    Buff(1)->TriggerBuffs();
    EXPECT_EQ(stats[unit].units, 0);
    // The text prints the raw count even though no unit was added.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"<sprite=2>-1 UNITS"}));
}

TEST_F(BuffTileTest, LookAtLevelRisesEveryThirdFiringEvenWithoutNeighbours) {
    Place(1, "WarDrums");  // fires once at placement
    const BuffEffectBase& effect = *Buff(1)->buffEffects[0];
    // The placement took the first of three looks. The two firings below complete the set, which
    // raises the level and starts the counter again at 0.
    EXPECT_EQ(effect.timesLookedAt, 1);
    Buff(1)->TriggerBuffs();
    Buff(1)->TriggerBuffs();
    EXPECT_EQ(effect.lookAtLevel, 1);
    EXPECT_EQ(effect.timesLookedAt, 0);
}

TEST_F(BuffTileTest, DoubleTriggerBuffsEveryNeighbourTwice) {
    game::BoardTile* unit = Place(RingNeighbours(1)[0], "Archers");
    // Must be set before the placement, whose firing reads it. A chance of 1 makes the second
    // trigger certain.
    game::BoardTalents::source = [] { return game::BoardTalents{.tileTriggerTwiceChance = 1}; };
    Place(1, "Farm");
    EXPECT_EQ(stats[unit].units, 2);
    // Both triggers count as looks, so a doubled firing brings the next look-at level closer by
    // two.
    EXPECT_EQ(Buff(1)->buffEffects[0]->timesLookedAt, 2);
}

TEST_F(BuffTileTest, ExtraBuffRaisesStatsTwiceButUnitsOnce) {
    game::BoardTile* unit = Place(RingNeighbours(1)[0], "Archers");
    extraBuffs[unit] = 1;
    framework::ClearRecordings();
    Place(1, "Farm");
    // The extra buff shows its text for a Farm too, but the unit count stays at 1.
    EXPECT_EQ(stats[unit].units, 1);
    const std::vector<std::string> texts = Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "EXTRA BUFF"), texts.end());

    game::BoardTile* other = Place(FreeNeighbour(3), "Archers");
    extraBuffs[other] = 1;
    Place(3, "Blacksmith");
    // Two rounds of 0.15 on top of 1 give 1.3.
    EXPECT_FLOAT_EQ(stats[other].damage, 1.3f);
}

TEST_F(BuffTileTest, SpinMultipliersAddTheirExcessOverOne) {
    EXPECT_FLOAT_EQ(BuffTile::KingSpinSpeedBonus(), 0);
    Place(1, "WarDrums");
    Place(4, "WarDrums");
    // 1.1 each at level 0, look-at level 0.
    EXPECT_NEAR(BuffTile::KingSpinSpeedBonus(), 0.2f, 1e-5f);
    ASSERT_TRUE(Buff(4)->AddCard(Card("WarDrums")));
    // A tile level adds 0.05 to the second tile: 0.1 + 0.15 = 0.25.
    EXPECT_NEAR(BuffTile::KingSpinSpeedBonus(), 0.25f, 1e-5f);
    // Two more firings raise the look-at level of the first.
    Buff(1)->TriggerBuffs();
    Buff(1)->TriggerBuffs();
    // The look-at level is worth 0.05 as well, so both tiles now give 0.15.
    EXPECT_NEAR(BuffTile::KingSpinSpeedBonus(), 0.3f, 1e-5f);
}

TEST_F(BuffTileTest, BannerGivesItsCritsToTheTilesAround) {
    const int near = RingNeighbours(1)[0];
    game::BoardTile* unit = Place(near, "Archers");
    game::BoardTile* far = Place(FarFrom(1), "Peasants");
    Place(1, "Banner");  // fired once: look-at level 0
    game::CritStats crit;
    // The lookup runs from the unit's side: it adds the crits of the buffs next to the given tile
    // into the struct passed in.
    BuffTile::AddNeighbourCrits(*unit, crit);
    EXPECT_FLOAT_EQ(crit.critChance, 0.1f);
    EXPECT_FLOAT_EQ(crit.critDamage, 1.25f);
    // A fresh struct shows the neutral values, chance 0 and damage 1, which a tile with no Banner
    // beside it leaves as they are.
    game::CritStats none;
    BuffTile::AddNeighbourCrits(*far, none);
    EXPECT_FLOAT_EQ(none.critChance, 0);
    EXPECT_FLOAT_EQ(none.critDamage, 1);
}

TEST_F(BuffTileTest, AffectsByCardNameOrTileType) {
    Place(1, "Banner");
    Place(3, "Farm");
    EXPECT_TRUE(Buff(1)->Affects(game::CardId{"Watchtower"}));
    EXPECT_TRUE(Buff(1)->Affects(game::CardId{"Archers"}));
    EXPECT_FALSE(Buff(3)->Affects(game::CardId{"Watchtower"}));
    EXPECT_FALSE(Buff(3)->Affects(game::CardId{"Upgrade"}));  // a spell builds no tile
    EXPECT_FALSE(Buff(3)->Affects(game::CardId{"NoSuchCard"}));
    // A name in the list is enough, even for a tile type that the Farm does not otherwise affect.
    Buff(3)->affectsTiles.push_back(game::CardId{"Watchtower"});
    EXPECT_TRUE(Buff(3)->Affects(game::CardId{"Watchtower"}));
}

TEST_F(BuffTileTest, VisualsFollowTheLevelUntilTheTiersRunOut) {
    Place(1, "Farm");
    BuffTile* farm = Buff(1);
    // No unit stands near, so the firing adds no text of its own and the tile's name is the only
    // one.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Farm"}));
    EXPECT_EQ(framework::Sounds::Recording().Count("PlaceFarm"), 1);
    framework::ClearRecordings();
    ASSERT_TRUE(farm->AddCard(Card("Farm")));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"LEVEL UP"}));
    EXPECT_EQ(framework::Feedback::Recording().FlashCount(farm->tileModel.Get()), 1);

    // Beyond the last tier: no text, no mesh change.
    farm->upgradeTiers.resize(1);
    framework::ClearRecordings();
    ASSERT_TRUE(farm->AddCard(Card("Farm")));
    EXPECT_TRUE(Texts().empty());
}

TEST_F(BuffTileTest, BadBuffEffectEntriesAreRefusedByName) {
    // The file and field path travel with the entry so that the log message can point to the
    // faulty setting.
    game::EffectEntry unknown{"BuffEffectTeleport", engine::Json::object(), "Tiles/Test.json",
                              "buffEffects[0]"};
    unknown.settings["type"] = "BuffEffectTeleport";
    EXPECT_EQ(game::effect::buff::CreateBuffEffect(unknown), nullptr);
    EXPECT_TRUE(world.log.Contains(
        "Tiles/Test.json: field 'buffEffects[0].type' names unknown buff effect 'BuffEffectTeleport'"));

    game::EffectEntry zero{"BuffEffectDamage", engine::Json::object(), "Tiles/Test.json", "buffEffects[1]"};
    zero.settings["type"] = "BuffEffectDamage";
    // A threshold of zero looks is refused when the effect is created, and the log names the
    // field.
    zero.settings["timesLookAtToLevelUp"] = 0;
    EXPECT_EQ(game::effect::buff::CreateBuffEffect(zero), nullptr);
    EXPECT_TRUE(world.log.Contains("timesLookAtToLevelUp"));
}

// The real king on the board.
class BuffKingTest : public BuffFixture {
protected:
    // Runs before the fixture calls grid->Init, so the king's template is known when Init fills
    // cell 0.
    void RegisterMore() override { game::RegisterKingTemplates(world.scene.Templates()); }
};

TEST_F(BuffKingTest, PlacementsGatherSpinAndReapplyNeighbouringBuffsToTheKing) {
    game::KingTile* king = game::Grid::GetKing();
    ASSERT_NE(king, nullptr);
    const float health = king->Maxhealth();
    // Cell 1 is next to the king's cell.
    Place(1, "Sanctuary");
    Place(4, "WarDrums");
    // Place only puts the card on the cell. This call is what makes the king gather spin and take
    // the buffs beside him.
    grid->OnPlacedCard(TileOn(4), Card("WarDrums"));
    EXPECT_NEAR(king->rotationSpeedMultiplier, 1.1f, 1e-5f);
    // The health comes from the Sanctuary on cell 1, not from the card just placed: 1 + 0.2 = 1.2.
    EXPECT_NEAR(king->extraHealth, 1.2f, 1e-5f);
    EXPECT_GT(king->Maxhealth(), health);
    grid->OnPlacedCard(TileOn(4), Card("WarDrums"));
    EXPECT_NEAR(king->rotationSpeedMultiplier, 1.1f, 1e-5f);  // rebuilt, not added
    EXPECT_NEAR(king->extraHealth, 1.4f, 1e-5f);              // added again
}
