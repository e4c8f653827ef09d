#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/storage/MemoryStore.h"
#include "framework/services/Recordings.h"
#include "game/board/BoardTalents.h"
#include "game/board/KingBattle.h"
#include "game/combat/AttackEffects.h"
#include "game/combat/AttackTemplates.h"
#include "game/combat/AttackTile.h"
#include "game/combat/CombatTestTargets.h"
#include "game/combat/Projectile.h"
#include "game/combat/Targetables.h"
#include "game/content/ContentCheck.h"
#include "game/save/SaveLocation.h"
#include "support/TestWorld.h"

using combattest::StandInTarget;
using engine::Vec3;
using game::AttackTile;
using game::Projectile;
using game::effect::attack::AttackMultiAttack;
using game::effect::attack::AttackRangedAttack;

namespace {

// The hooks cleared here are static and outlive a test, so they are reset on both sides of it. The
// world is a member, which means it exists before SetUp and is destroyed only after TearDown.
class AttackTileTest : public combattest::ShippedContentTest {
protected:
    void SetUp() override {
        ShippedContentTest::SetUp();
        game::BoardTalents::source = nullptr;
        AttackTile::critSources = nullptr;
        // Towers name their projectile by a string such as "Projectiles/Bolt", so the templates
        // are registered before a test builds one.
        game::RegisterProjectileTemplates(world.scene.Templates());
        game::RegisterAttackTemplates(world.scene.Templates());
    }
    void TearDown() override {
        game::BoardTalents::source = nullptr;
        AttackTile::critSources = nullptr;
        ShippedContentTest::TearDown();
    }

    // A player tower at the origin with one effect and no required points (it fires on every look).
    template <typename Effect>
    AttackTile* Tower(std::unique_ptr<Effect> effect, int level = 0) {
        game::AttackTileValues values;
        values.triggerPointsRequired = 0;
        values.projectile = "Projectiles/Bolt";
        values.attackRange = 8;
        AttackTile* tile = nullptr;
        {
            // The creation step (and the effects' Init) waits for the effect, as in a template.
            engine::Scene::BuildScope build(world.scene);
            // Effect, level and owner are all set before the build scope closes, so the delayed
            // creation step sees them.
            tile = game::BuildAttackTile(world.scene, nullptr, "Tower", values);
            tile->attackEffects.push_back(std::move(effect));
            tile->tileLevel = level;
            tile->SetOwner(true);
        }
        // This frame already counts towards the attack cycle, so the times stepped by a test come
        // on top of it.
        world.StepFrames(1);
        return tile;
    }
    StandInTarget* Enemy(Vec3 at) {
        engine::Node* n = world.scene.CreateNode("Enemy");
        n->SetPosition(at);
        auto* t = n->AddComponent<StandInTarget>();
        game::Targetables::AddTargetable(t);
        return t;
    }
    // Covers the whole scene, not one tower, and finds only projectiles that still exist.
    std::vector<Projectile*> Shots() const { return world.scene.FindComponents<Projectile>(); }

    TestWorld world;
};

std::unique_ptr<AttackRangedAttack> Ranged(float damage = 4, float period = 1.5f) {
    auto e = std::make_unique<AttackRangedAttack>();
    e->damage = damage;
    e->timeBetweenAttacks = period;
    return e;
}

}  // namespace

TEST_F(AttackTileTest, RangedTowerShootsTheNearestOpponentThreeQuartersIntoEachCycle) {
    // Registered first so that picking the first entry would fail the test; at 20 it also lies
    // beyond the attack range of 8.
    Enemy({20, 0, 0});  // farther, registered first
    StandInTarget* near = Enemy({5, 0, 0});
    AttackTile* tile = Tower(Ranged(4, 1.5f), 2);
    tile->extraDamage = 1.5f;
    // The tile took ownership of the effect, so the test borrows it back through the base pointer.
    auto* effect = dynamic_cast<AttackRangedAttack*>(tile->attackEffects[0].get());

    // With the frame spent in Tower the cycle stands just above 1.0 s, short of 1.125 s; another
    // 0.2 s carries it past.
    world.StepSeconds(1.0f);  // 0.75 × 1.5 s = 1.125 s
    EXPECT_TRUE(Shots().empty());
    EXPECT_TRUE(effect->IsAttacking(*tile));
    world.StepSeconds(0.2f);
    const auto shots = Shots();
    // The expected 18 works out as 4 × (1 + 2) × 1.5.
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->target.Raw(), near);
    // Level 2, damage 4, extraDamage 1.5: blows of 18 before crits, unrounded.
    EXPECT_FLOAT_EQ(shots[0]->damage, 18);
    EXPECT_EQ(shots[0]->node()->Parent(), tile->node());
    EXPECT_EQ(framework::Sounds::Recording().Count("Attac_Archer"), 1);

    // One shot per cycle, still at the kept target, though a nearer one comes along.
    Enemy({1, 0, 0});
    // The second shot is due at 1.5 + 1.125 = 2.625 s, and the clock now stands at about 2.72 s.
    // The sound count tells how many were fired, as Shots() holds only those still in the scene.
    world.StepSeconds(1.5f);
    int atNear = 0;
    for (Projectile* p : Shots()) atNear += p->target.Raw() == near ? 1 : 0;
    EXPECT_EQ(framework::Sounds::Recording().Count("Attac_Archer"), 2);
    EXPECT_EQ(atNear, static_cast<int>(Shots().size()));
}

TEST_F(AttackTileTest, RangedTowerWaitsWithoutATargetAndFollowsAttackSpeed) {
    AttackTile* tile = Tower(Ranged(1, 2.0f));
    tile->IncreaseAttackSpeed(1);  // period 1 s
    auto* effect = dynamic_cast<AttackRangedAttack*>(tile->attackEffects[0].get());
    // Three seconds without a target leave the progress at 0, so the cycle starts when an enemy
    // appears and no shot is saved up.
    world.StepSeconds(3);
    EXPECT_FALSE(effect->IsAttacking(*tile));
    EXPECT_FLOAT_EQ(effect->OnAttackProgress(*tile), 0);
    EXPECT_TRUE(Shots().empty());

    Enemy({3, 0, 0});
    // Half of the 1 s period gives a progress of 0.5, and 0.3 s more passes the firing point at
    // 0.75.
    world.StepSeconds(0.5f);
    EXPECT_NEAR(effect->OnAttackProgress(*tile), 0.5f, 0.05f);
    world.StepSeconds(0.3f);
    EXPECT_EQ(Shots().size(), 1u);
}

TEST_F(AttackTileTest, NothingFiresWhileTheBattleIsNotPlayed) {
    Enemy({3, 0, 0});
    Tower(Ranged());
    game::KingBattle::isPlaying = [] { return false; };
    // Two cycles of 1.5 s fit in here, so a playing tower would have fired at 1.125 s and 2.625 s.
    world.StepSeconds(3);
    EXPECT_TRUE(Shots().empty());
}

TEST_F(AttackTileTest, MultiAttackFiresItsCountAtRandomOpponentsOnEveryTrigger) {
    struct Case {
        int level;
        float twiceChance;
        size_t shots;
    };
    const Case cases[] = {
        {0, 0, 3},
        {1, 0, 6},   // the defaults: 3 + 3 per level
        {1, 1, 12},  // a double trigger fires the volley twice
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", twice " << c.twiceChance);
        // Shots() counts the whole scene, so the volley of the previous case has to go first.
        for (Projectile* p : Shots()) world.scene.DestroyNow(p->node());
        // Captures the case by copy because the static hook may be called after this loop variable
        // is gone.
        game::BoardTalents::source = [c] {
            return game::BoardTalents{.tileTriggerTwiceChance = c.twiceChance};
        };
        StandInTarget* a = Enemy({3, 0, 0});
        StandInTarget* b = Enemy({-30, 0, 0});  // no range limit
        AttackTile* tile = Tower(std::make_unique<AttackMultiAttack>(), c.level);
        // The volley is fired within this call, so the shots can be counted without stepping a
        // frame.
        tile->StartLookedAt();
        const auto shots = Shots();
        EXPECT_EQ(shots.size(), c.shots);
        for (Projectile* p : shots) {
            EXPECT_TRUE(p->target.Raw() == a || p->target.Raw() == b);
            EXPECT_FLOAT_EQ(p->damage, static_cast<float>(1 + c.level));
        }
        // Enemies of this case would otherwise stay targetable, and a later random shot at one of
        // them would match neither a nor b.
        game::Targetables::Clear();
    }
}

TEST_F(AttackTileTest, MultiAttackWithNoOpponentsFiresNothing) {
    AttackTile* tile = Tower(std::make_unique<AttackMultiAttack>());
    tile->StartLookedAt();
    EXPECT_TRUE(Shots().empty());
}

TEST_F(AttackTileTest, CritSourcesRaiseTheBlowWithoutRounding) {
    AttackTile::critSources = [](const AttackTile&, game::CritStats& crit) { crit.Add(2, 0.25f); };
    StandInTarget* enemy = Enemy({3, 0, 0});
    AttackTile* tile = Tower(std::make_unique<AttackMultiAttack>());
    // Calls Attack directly with a blow of 3, so one shot appears instead of a volley. The crit
    // adds 1.25 × 3, which makes 6.75; a rounded value would fail.
    tile->Attack(enemy, 3);
    const auto shots = Shots();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_TRUE(shots[0]->crit);
    EXPECT_FLOAT_EQ(shots[0]->damage, 3 + 1.25f * 3);
}

TEST_F(AttackTileTest, ShippedTowersBuildWithTheirEffectsAndShowEachLevel) {
    struct Case {
        const char* templ;
        const char* card;
        const char* projectile;
        float range;
    };
    const Case cases[] = {
        {"Tiles/Watchtower", "Watchtower", "Projectiles/Bolt", 8},
        {"Tiles/Catapult", "Catapult", "Projectiles/Boulder", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templ);
        // The texts, scales and sounds below are counted per tower, so the recordings of the
        // previous one must not remain.
        framework::ClearRecordings();
        engine::Node* n = world.scene.Instantiate(c.templ);
        ASSERT_NE(n, nullptr);
        auto* tile = n->GetComponent<AttackTile>();
        ASSERT_NE(tile, nullptr);
        // The owner is set before the first frame; the collider is then expected on the player's
        // trigger layer.
        tile->SetOwner(true);
        world.StepFrames(1);
        EXPECT_EQ(tile->tileType(), game::TileType::Attack);
        EXPECT_EQ(tile->projectile, c.projectile);
        EXPECT_FLOAT_EQ(tile->sphereCollider->Radius(), c.range);
        EXPECT_EQ(tile->sphereCollider->node()->Layer(), engine::LayerMask::NameToLayer("PlayerTrigger"));
        EXPECT_EQ(tile->maxHealth, tile->health);
        EXPECT_EQ(tile->attackEffects.size(), 1u);

        // The same card is added twice: the first places the tower at level 0 and the second lifts
        // it to level 1. That is why two texts, two pops and two sounds are expected.
        const game::CardData card{game::CardId{c.card}, 0};
        ASSERT_TRUE(tile->AddCard(card));
        ASSERT_TRUE(tile->AddCard(card));
        EXPECT_EQ(tile->tileLevel, 1);
        const auto& texts = framework::FloatingTextService::Recording().Shown();
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].text, c.card);
        EXPECT_EQ(texts[1].text, "LEVEL UP");
        const auto* renderer = tile->tileModel->GetComponent<engine::MeshRenderer>();
        // The level is the index into the tiers, so level 1 shows the second mesh.
        EXPECT_EQ(renderer->mesh, tile->upgradeTiers[1]);
        // Placed, then levelled: the wobble with its delayed squash on the Y axis.
        std::vector<framework::ScaleRequest> pops;
        // Keeps only the scales of the tower model that use the Y offset, so other recorded scales
        // do not disturb the count.
        for (const framework::ScaleRequest& r : framework::Feedback::Recording().Scales())
            if (r.target == tile->tileModel.Get() && r.offsetYAxis) pops.push_back(r);
        ASSERT_EQ(pops.size(), 2u);
        EXPECT_EQ(pops[0].animation, framework::ScaleAnimation::ScaleInWobbly);
        EXPECT_FLOAT_EQ(pops[0].duration, 0.5f);
        EXPECT_EQ(pops[1].animation, framework::ScaleAnimation::BounceWobbly);
        EXPECT_FLOAT_EQ(pops[1].duration, 0.35f);
        for (const framework::ScaleRequest& pop : pops) {
            EXPECT_FLOAT_EQ(pop.strength, 2);
            EXPECT_FALSE(pop.flipOffset);
            EXPECT_FLOAT_EQ(pop.offsetScale, 1.5f);
            EXPECT_FLOAT_EQ(pop.yScaleMultiplier, 1);
            EXPECT_TRUE(pop.unscaledTime);
        }
        EXPECT_EQ(framework::Sounds::Recording().Count("Pop_3"), 2);
    }
}
