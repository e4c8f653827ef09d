/*
 * Builds king tiles from their registered templates and the data folder, then checks that their
 * parts are connected and carry the authored numbers. The fixture sets the data folder and
 * registers the templates, and each test instantiates its kings by name in its own world. The
 * effect test needs no scene: it hands entries straight to the factory and reads the refusals from
 * a captured log.
 */
#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/board/KingEffects.h"
#include "game/board/KingRotator.h"
#include "game/board/KingTemplates.h"
#include "game/board/KingTile.h"
#include "game/combat/HealthbarCanvas.h"
#include "game/combat/Targetables.h"
#include "support/TestWorld.h"

using game::KingTile;
using game::effect::king::KingAttack;

namespace {

class KingTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetDataFolder(SPINWARD_SOURCE_DIR "/data");
        game::RegisterKingTemplates(world.scene.Templates());
    }
    // The target list is static and outlives the test's world, so it is emptied before the next
    // test.
    void TearDown() override { game::Targetables::Clear(); }

    TestWorld world;
};

}  // namespace

TEST_F(KingTemplatesTest, EveryKingTemplateBuildsAWiredKing) {
    for (const char* name :
         {"Tiles/KingWarden", "Tiles/KingHuntress", "Tiles/KingBearChief", "Tiles/KingValkyrieQueen"}) {
        SCOPED_TRACE(name);
        engine::Node* node = world.scene.Instantiate(name);
        ASSERT_NE(node, nullptr);
        auto* king = node->GetComponent<KingTile>();
        ASSERT_NE(king, nullptr);
        EXPECT_GT(king->maxHealth, 0);
        EXPECT_FLOAT_EQ(king->health, king->Maxhealth());
        ASSERT_NE(king->FirstKingAttack(), nullptr);
        // The attack and the rotator must both hold the king's own figure node, or a blow would
        // animate, or a spin turn, something else.
        EXPECT_EQ(king->FirstKingAttack()->anim.Get(), king->anim.Get());
        ASSERT_NE(king->rotator.Get(), nullptr);
        EXPECT_EQ(king->rotator->king.Get(), king->anim.Get());
        ASSERT_NE(king->triggerBar.Get(), nullptr);
        EXPECT_FLOAT_EQ(king->triggerBar->Fill(), 1);
        EXPECT_NE(king->triggerBar->renderer.Get(), nullptr);
        EXPECT_FALSE(king->triggerBar->fillBlue.has_value()) << "a life bar shows losses only";
    }
    EXPECT_FALSE(world.log.Contains("[error]"));
}

TEST_F(KingTemplatesTest, WardenCarriesItsAuthoredNumbers) {
    auto* king = world.scene.Instantiate("Tiles/KingWarden")->GetComponent<KingTile>();
    // The expected numbers come from the loaded asset, so retuning the data does not break this
    // test.
    const game::KingTileValues* values = engine::Resources::Load<game::KingTileValues>("Tiles/KingWarden");
    ASSERT_NE(values, nullptr);
    EXPECT_FLOAT_EQ(king->maxHealth, values->maxHealth);
    EXPECT_FLOAT_EQ(king->BaseRotationSpeed(), values->baseRotationSpeed);
    EXPECT_EQ(king->startingLives, values->startingLives);
    EXPECT_EQ(king->kingLives, values->startingLives);
    EXPECT_EQ(king->kingUnitPrefab, values->kingUnitPrefab);
}

TEST(KingEffects, UnknownOrBadEntriesAreRefusedByName) {
    // Stands before the first factory call, since the refusals are checked through it.
    engine::Log::Capture log;
    // The message joins the entry's file and field path: "Tiles/KingX.json" and "kingEffects[0]"
    // give "Tiles/KingX.json: field 'kingEffects[0].type'".
    game::EffectEntry unknown{"KingDance", engine::Json::parse(R"({"type":"KingDance"})", nullptr, false),
                              "Tiles/KingX.json", "kingEffects[0]"};
    EXPECT_EQ(game::CreateKingEffect(unknown), nullptr);
    EXPECT_TRUE(log.Contains("Tiles/KingX.json: field 'kingEffects[0].type' names unknown king effect 'KingDance'"));

    game::EffectEntry noDamage{"KingAttack",
                               engine::Json::parse(R"({"type":"KingAttack","kingDamage":1})", nullptr, false),
                               "Tiles/KingX.json", "kingEffects[0]"};
    EXPECT_EQ(game::CreateKingEffect(noDamage), nullptr);
    // Lower-case "damage" matches neither "kingDamage" nor the earlier message about KingDance,
    // although the log still holds that one.
    EXPECT_TRUE(log.Contains("damage"));

    game::EffectEntry good{
        "KingAttack",
        engine::Json::parse(R"({"type":"KingAttack","damage":2,"kingDamage":8,"timeBetweenAttacks":1.5})",
                            nullptr, false),
        "Tiles/KingX.json", "kingEffects[0]"};
    auto effect = game::CreateKingEffect(good);
    // The cast gives null for a refused entry as well as for another effect type, so the next
    // check covers both.
    auto* attack = dynamic_cast<KingAttack*>(effect.get());
    ASSERT_NE(attack, nullptr);
    EXPECT_FLOAT_EQ(attack->kingDamage, 8);
    // The entry leaves this flag out, so it shows the default.
    EXPECT_FALSE(attack->requireOnLand);
}
