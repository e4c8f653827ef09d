// Unit tiles: unit counts and health by level, owner, looks and double triggers, replenish, and
// what a unit's death leaves behind.
#include <gtest/gtest.h>

#include <cmath>

#include "UnitTestSupport.h"
#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "framework/services/Feedback.h"
#include "framework/services/FloatingTextService.h"
#include "framework/services/Sounds.h"
#include "game/board/SpellEffects.h"
#include "game/combat/BlendshapeAnimation.h"
#include "game/combat/PseudoNav.h"
#include "game/combat/UnitFormation.h"
#include "game/save/PlayerData.h"

using namespace unittest;
using game::UnitController;
using game::UnitTile;

namespace {

class UnitTileTest : public UnitFixture {
protected:
    void Talents(int extraUnits, float twiceChance = 0) {
        game::BoardTalents::source = [extraUnits, twiceChance] {
            game::BoardTalents t;
            t.extraUnitsOnAddCard = extraUnits;
            t.tileTriggerTwiceChance = twiceChance;
            return t;
        };
    }
    // Looks until the tile fires once (the stand-in king gives one point a look).
    static void Fire(UnitTile& tile) {
        for (int i = 0; i < tile.triggerPointsRequired; ++i) tile.StartLookedAt();
    }
    static void Kill(UnitController& unit) { unit.Hit(1000, false); }
};

TEST_F(UnitTileTest, UnitCountsGrowWithLevelAndTheTalentBonus) {
    struct Case {
        const char* card;
        int extraUnits;
        int cards;
        int expected;
    };
    // Peasants: 4 at level 0, 2 per level; Bears: 1 and 1.
    const Case cases[] = {
        {"Peasants", 0, 1, 4},  {"Peasants", 0, 2, 6}, {"Peasants", 1, 1, 5},
        {"Peasants", 2, 3, 10}, {"Bears", 0, 1, 1},    {"Bears", 3, 2, 5},
    };
    int cell = 1;
    for (const Case& c : cases) {
        Talents(c.extraUnits);
        UnitTile* tile = Place(cell, c.card);
        ASSERT_NE(tile, nullptr);
        for (int i = 1; i < c.cards; ++i) ASSERT_TRUE(tile->AddCard(Card(c.card)));
        EXPECT_EQ(tile->UnitCount(), c.expected) << c.card << " x" << c.cards << " +" << c.extraUnits;
        EXPECT_EQ(tile->unitsSpawnedTotal, c.expected);
        ++cell;
    }
    // The opponent's tiles get the talent too.
    Talents(1);
    UnitTile* boat = Boat("Tiles/Peasants", "Peasants", {0, 2.1f, 13});
    ASSERT_NE(boat, nullptr);
    EXPECT_EQ(boat->UnitCount(), 5);
}

TEST_F(UnitTileTest, LevellingKeepsTheUnitsAndSlotsAndTheHealthBuffScalesOnlyTheBase) {
    UnitTile* tile = Place(1, "Bears");
    tile->unitData.unitBaseHealth = 40;
    tile->unitData.unitHealthPrLevel = 15;
    UnitController* first = tile->LiveUnits()[0];
    ASSERT_TRUE(tile->AddCard(Card("Bears")));
    ASSERT_TRUE(tile->AddCard(Card("Bears")));
    EXPECT_EQ(tile->LiveUnits()[0], first);
    EXPECT_EQ(tile->UnitCount(), 3);
    EXPECT_EQ(tile->IndexOf(tile->LiveUnits()[2]), 2);

    // 40 base, 15 per level; at level 2 a 1.5 health multiplier gives 40 x 1.5 + 30.
    EXPECT_FLOAT_EQ(tile->unitData.GetUnitHealthMax(2, 1.5f), 90.0f);
    game::UnitData entry;
    entry.unitBaseHealth = 10;
    entry.unitHealthPrLevel = 5;
    EXPECT_FLOAT_EQ(entry.GetUnitHealthMax(2, 1.5f), 25.0f);

    // A health buff raises the maximum without healing the damage already taken.
    UnitController* bear = tile->LiveUnits()[2];
    EXPECT_FLOAT_EQ(bear->health, 70.0f);
    bear->Hit(20, false);
    tile->IncreaseMaxHealth(0.5f);
    EXPECT_FLOAT_EQ(bear->maxHealth, 90.0f);
    EXPECT_FLOAT_EQ(bear->health, 70.0f);  // 50 + (90 - 70)
    EXPECT_TRUE(game::PlayerData::TutorialLevelUpBuilding::HasUpgradedBuilding.value());
}

TEST_F(UnitTileTest, PlayerUnitsHopToTheirSlotsAndTheGroupStandsSixFromTheCentre) {
    // The hop is not battle logic: it runs while the battle is paused (and the attacks, which would
    // walk the idle units to their formation slots, do not).
    game::KingBattle::isPlaying = [] { return false; };
    UnitTile* tile = Place(1, "Peasants");
    const engine::Vec3 cellPos = Cell(1)->node()->Position();
    engine::Vec3 towards = cellPos;
    towards.y = 0;
    towards = towards.Normalized() * 6.0f;
    EXPECT_NEAR(tile->groupCenter.x, towards.x, 1e-4f);
    EXPECT_NEAR(tile->groupCenter.z, towards.z, 1e-4f);
    EXPECT_FLOAT_EQ(tile->groupCenter.y, 3.22f);

    std::vector<UnitController*> units = tile->LiveUnits();
    for (UnitController* u : units) {
        EXPECT_FALSE(u->isOnLand);
        EXPECT_LE((u->node()->Position() - cellPos).XZ().Length(), 0.65f + 1e-4f);
    }
    world.StepSeconds(0.3f);
    EXPECT_FALSE(units[0]->isOnLand);
    EXPECT_GT(units[0]->node()->Position().y, 3.22f);  // in the air
    Settle();
    for (size_t i = 0; i < units.size(); ++i) {
        EXPECT_TRUE(units[i]->isOnLand);
        const engine::Vec3 slot = game::PseudoNav::Clamp(
            tile->groupCenter + game::UnitFormation::GetFilledCirclePos(static_cast<int>(i), 20, 2));
        EXPECT_LT((units[i]->node()->Position() - slot).Length(), 1e-3f) << i;
    }
}

TEST_F(UnitTileTest, EachLevelGivesTheUnitsAFreshSharedMaterialAndTheOwnersFigures) {
    framework::ClearRecordings();
    UnitTile* tile = Place(1, "Peasants");
    const auto& texts = framework::FloatingTextService::Recording().Shown();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().text, "Peasants");
    const std::shared_ptr<engine::Material> first = tile->sharedInstancedMaterial;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "newMat");
    ASSERT_TRUE(tile->AddCard(Card("Peasants")));
    EXPECT_EQ(texts.back().text, "LEVEL UP");
    EXPECT_NE(tile->sharedInstancedMaterial, first);
    for (UnitController* u : tile->LiveUnits()) {
        EXPECT_EQ(u->meshRenderer->sharedMaterial(), tile->sharedInstancedMaterial);
        EXPECT_EQ(u->meshRenderer->mesh, tile->tierModels[1]->mesh);
    }
    EXPECT_EQ(tile->node()->GetComponent<game::BlendshapeAnimation>()->mat, tile->sharedInstancedMaterial);
    EXPECT_EQ(tile->tileModel->GetComponent<engine::MeshRenderer>()->sharedMaterial(),
              grid->GridElementMat());
    const auto& burst = tile->deathEffect->material;
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->name, "newMatEffect");
    EXPECT_FLOAT_EQ(burst->GetFloat("_Clip4Weight", -1), 0.0f);

    UnitTile* boat = Boat("Tiles/Peasants", "Peasants", {0, 2.1f, 13});
    ASSERT_NE(boat->opponentUnitMesh, nullptr);
    EXPECT_NE(boat->opponentUnitMesh, tile->tierModels[0]->mesh);
    for (UnitController* u : boat->LiveUnits()) EXPECT_EQ(u->meshRenderer->mesh, boat->opponentUnitMesh);
}

TEST_F(UnitTileTest, OwnerDecidesLayersAndTileModel) {
    UnitTile* player = Place(1, "Archers");
    UnitTile* boat = Boat("Tiles/Archers", "Archers", {0, 2.1f, 13});
    EXPECT_EQ(player->sphereCollider->node()->Layer(), engine::LayerMask::NameToLayer("PlayerTrigger"));
    EXPECT_EQ(boat->sphereCollider->node()->Layer(), engine::LayerMask::NameToLayer("EnemyTrigger"));
    EXPECT_EQ(player->node()->Layer(), engine::LayerMask::NameToLayer("Player"));
    EXPECT_FLOAT_EQ(player->sphereCollider->Radius(), 7.0f);
    EXPECT_TRUE(player->tileModel->ActiveSelf());
    EXPECT_FALSE(boat->tileModel->ActiveSelf());
    EXPECT_EQ(player->tileType(), game::TileType::Unit);

    // Units on the boat count as targets, but not as standing on land.
    EXPECT_TRUE(boat->HasTargetable(false));
    EXPECT_FALSE(boat->HasTargetable(true));
    EXPECT_EQ(boat->GetTargetables().size(), 3u);
    EXPECT_EQ(game::Targetables::enemyTargetables.size(), 3u);
    EXPECT_EQ(game::Targetables::playerTargetables.size(), 3u);
}

TEST_F(UnitTileTest, FiringRunsTheLookedAtEffectsOnceOrTwiceOnADoubleTrigger) {
    UnitTile* tile = Place(1, "Peasants");
    framework::ClearRecordings();
    Fire(*tile);
    EXPECT_EQ(tile->UnitCount(), 5);
    EXPECT_EQ(framework::Sounds::Recording().Count("PlacePeasants"), 0);
    const auto& texts = framework::FloatingTextService::Recording().Shown();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().text, "<sprite=2>1 UNIT");

    Talents(0, 1.0f);
    framework::ClearRecordings();
    Fire(*tile);
    EXPECT_EQ(tile->UnitCount(), 7);
    int extra = 0;
    for (const auto& t : framework::FloatingTextService::Recording().Shown())
        extra += t.text == "EXTRA TRIGGER";
    EXPECT_EQ(extra, 1);
    // Units added by looks count for a later replenish.
    EXPECT_EQ(tile->unitsSpawnedTotal, 7);
}

TEST_F(UnitTileTest, ReplenishRebuildsThreeQuartersOfTheArmyOverFourSeconds) {
    UnitTile* tile = Place(1, "Peasants");
    Settle();
    std::vector<UnitController*> units = tile->LiveUnits();
    Kill(*units[0]);
    Kill(*units[1]);
    world.StepFrames(1);
    tile->unitsSpawnedTotal = 10;  // as if looks had added six
    ASSERT_EQ(tile->UnitCount(), 2);

    tile->StartReplenish();
    EXPECT_EQ(tile->replenishTarget, 6);  // round(7.5) = 8, minus the 2 alive
    EXPECT_FLOAT_EQ(tile->replenishInterval, 1.5f);
    world.StepSeconds(2.05f);
    EXPECT_EQ(tile->UnitCount(), 5);  // floor(2.0 x 1.5) = 3 added
    world.StepSeconds(2.05f);
    EXPECT_EQ(tile->UnitCount(), 8);
    EXPECT_FALSE(tile->isReplenishingUnits);
    EXPECT_EQ(tile->unitsSpawnedTotal, 10);

    // With the army at full strength the target is negative: nothing is added, and it ends.
    tile->StartReplenish();
    EXPECT_EQ(tile->replenishTarget, 0);  // round(7.5) = 8 - 8
    world.StepFrames(2);
    EXPECT_FALSE(tile->isReplenishingUnits);
    EXPECT_EQ(tile->UnitCount(), 8);
}

TEST_F(UnitTileTest, ReplenishWaitsWhileTheBattleIsNotPlayed) {
    UnitTile* tile = Place(1, "Bears");
    Settle();
    Kill(*tile->LiveUnits()[0]);
    tile->unitsSpawnedTotal = 4;  // target round(3) - 0 = 3
    tile->StartReplenish();
    game::KingBattle::isPlaying = [] { return false; };
    world.StepSeconds(3.0f);
    EXPECT_EQ(tile->UnitCount(), 0);
    game::KingBattle::isPlaying = nullptr;
    world.StepSeconds(4.1f);
    EXPECT_EQ(tile->UnitCount(), 3);
}

TEST_F(UnitTileTest, DeathRemovesTheUnitAndPlaysItsBurstAndARestedSound) {
    UnitTile* tile = Place(1, "Peasants");
    Settle();
    std::vector<UnitController*> units = tile->LiveUnits();
    framework::ClearRecordings();
    const engine::Vec3 at = units[0]->node()->Position();
    const engine::Handle<engine::Node> gone(units[0]->node());

    Kill(*units[0]);
    EXPECT_TRUE(units[0]->IsDead());
    EXPECT_EQ(tile->UnitCount(), 3);
    EXPECT_EQ(game::Targetables::playerTargetables.size(), 3u);
    EXPECT_FALSE(gone);
    engine::ParticleEmitter* burst = tile->deathEffect.Get();
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->ParticleCount(), 1);
    EXPECT_LT((burst->node()->Position() - at).Length(), 1e-4f);
    auto deathSounds = [] {
        int n = 0;
        for (const char* s : {"UnitDie_01", "UnitDie_02", "UnitDie_03"})
            n += framework::Sounds::Recording().Count(s);
        return n;
    };
    EXPECT_EQ(deathSounds(), 1);
    EXPECT_EQ(framework::Sounds::Recording().Count("UnitHit"), 1);

    // A second death within 0.12 s is silent; a later one is heard again.
    world.StepFrames(1);
    Kill(*units[1]);
    EXPECT_EQ(deathSounds(), 1);
    world.StepSeconds(0.12f);
    Kill(*units[2]);
    EXPECT_EQ(deathSounds(), 2);
    // The dead take no more blows.
    units[2]->Hit(5, false);
    EXPECT_EQ(framework::Sounds::Recording().Count("UnitHit"), 3);
}

TEST_F(UnitTileTest, ATileDestroyedWithItsUnitsLeavesNoTargetBehind) {
    // The tile goes first, so its units leave without a tile to tell their side: at the end of
    // every battle, which left each battle's player units listed for the rest of the run.
    UnitTile* tile = Place(1, "Peasants");
    Settle();
    ASSERT_EQ(game::Targetables::playerTargetables.size(), 4u);
    world.scene.Destroy(tile->node());
    world.StepFrames(1);
    EXPECT_TRUE(game::Targetables::playerTargetables.empty());
    EXPECT_TRUE(game::Targetables::enemyTargetables.empty());
}

}  // namespace

namespace {

class UnitTileWithKingTest : public UnitTileTest {
protected:
    bool RealKing() const override { return true; }
};

TEST_F(UnitTileWithKingTest, AFiringWhileTheKingRagesStartsAReplenishOnce) {
    game::KingTile* king = game::Grid::GetKing();
    ASSERT_NE(king, nullptr);
    UnitTile* tile = Place(1, "Peasants");
    Settle();
    Kill(*tile->LiveUnits()[0]);
    Kill(*tile->LiveUnits()[1]);
    Fire(*tile);
    EXPECT_FALSE(tile->isReplenishingUnits);  // a calm king rebuilds nothing

    king->isEnraged = true;
    Fire(*tile);
    ASSERT_TRUE(tile->isReplenishingUnits);
    // Five spawned (four and one from the first firing): round(3.75) = 4, minus the 3 standing
    // before this firing added its own unit.
    EXPECT_EQ(tile->replenishTarget, 1);
    tile->replenishTimer = 1.0f;
    Fire(*tile);  // a running replenish is not restarted
    EXPECT_FLOAT_EQ(tile->replenishTimer, 1.0f);
}

}  // namespace

TEST_F(UnitTileTest, ARecycleCastOnTheTileFreesTheCellWithoutTouchingTheGoneTile) {
    game::effect::spell::RegisterSpellEffects();
    Place(1, "Valkyrie");
    ASSERT_TRUE(Cell(1)->AddCard(Card("Recycle")));
    world.StepFrames(1);
    EXPECT_EQ(world.log.Count("", engine::LogLevel::Error), 0);
    ASSERT_NE(Cell(1)->boardTile.Get(), nullptr);
    EXPECT_EQ(Cell(1)->boardTile->tileType(), game::TileType::Empty);
}
