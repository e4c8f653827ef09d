/*
 * Follows the opponent's king unit through its fight: its lives and shared bar, the leap ashore,
 * the walk and wind-up, the leap onto the plateau, the rage spin and death. The fixture makes the
 * unit through its tile, as the unit reports its death back to that tile. It then steps the world
 * in game time and reads the unit's public state. Defenders enter through the static target
 * registry, where the king finds them by itself. The recorded animation states and floating texts
 * show what a player would have seen.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/storage/MemoryStore.h"
#include "framework/services/Recordings.h"
#include "game/board/KingBattle.h"
#include "game/board/KingTemplates.h"
#include "game/board/KingTile.h"
#include "game/combat/CombatTestTargets.h"
#include "game/combat/HealthbarCanvas.h"
#include "game/combat/KingUnitController.h"
#include "game/combat/KingUnitPoses.h"
#include "game/combat/Targetables.h"
#include "game/content/ContentCheck.h"
#include "game/save/SaveLocation.h"
#include "support/TestWorld.h"

using combattest::StandInTarget;
using engine::Vec3;
using game::KingTile;
using game::KingUnitController;

namespace {

class KingUnitTest : public combattest::ShippedContentTest {
protected:
    void SetUp() override {
        ShippedContentTest::SetUp();
        // The hook records the name of each state it is asked to play, which Count then searches.
        game::KingBattle::playState = [this](engine::Node*, std::string_view state) {
            states.emplace_back(state);
        };
        // Reads the fixture's field on each call, so a test may change the wave before it makes a
        // king.
        KingUnitController::waveIdx = [this] { return wave; };
        game::RegisterKingTemplates(world.scene.Templates());
        game::RegisterKingUnitTemplates(world.scene.Templates());
    }
    void TearDown() override {
        // The function holds a pointer to this fixture, so it is dropped before the fixture is
        // destroyed.
        KingUnitController::waveIdx = nullptr;
        ShippedContentTest::TearDown();
    }

    // The opponent's king tile afloat 12 from the centre, with its unit made and set up.
    KingUnitController* OpponentKing() {
        engine::Node* n = world.scene.Instantiate("Tiles/KingWarden");
        EXPECT_NE(n, nullptr);
        n->SetPosition({12, 2.1f, 0});
        opponentTile = n->GetComponent<KingTile>();
        opponentTile->SetOwner(false);
        // Read after SetOwner, when the tile has its unit. A tile without one fails the check and
        // gives null instead of a crash here.
        engine::Node* unitNode = opponentTile->kingUnit.Get();
        EXPECT_NE(unitNode, nullptr);
        return unitNode ? unitNode->GetComponent<KingUnitController>() : nullptr;
    }
    // The same, leapt ashore.
    KingUnitController* LandedKing() {
        KingUnitController* king = OpponentKing();
        // The leap is over within 1.1 s. With no defender registered the king soon leaps on to the
        // plateau, so a test that starts here must allow for that.
        king->MakeLandfall(0);
        world.StepSeconds(1.1f);
        EXPECT_TRUE(king->isOnLand);
        return king;
    }
    StandInTarget* Defender(Vec3 at, bool isKing = false) {
        engine::Node* n = world.scene.CreateNode(isKing ? "PlayerKing" : "Defender");
        n->SetPosition(at);
        auto* t = n->AddComponent<StandInTarget>();
        // The side and the king flag are set before the target is registered, so the registry
        // never sees it half set up.
        t->playerOwned = true;
        t->king = isKing;
        game::Targetables::AddTargetable(t);
        return t;
    }
    int Count(const std::string& state) const {
        int n = 0;
        for (const std::string& s : states) n += s == state ? 1 : 0;
        return n;
    }

    // Life is 100 per wave, so by default a king has 500 for each of its three lives.
    int wave = 5;
    std::vector<std::string> states;
    KingTile* opponentTile = nullptr;
    TestWorld world;
};

}  // namespace

TEST_F(KingUnitTest, LifeOfOneLifeGrowsWithTheWaveAndTheUnitIsAnOpponentTarget) {
    struct Case {
        int wave;
        float health;
    };
    // Wave 0 counts as wave 1: a king must have a life to lose.
    for (const Case c : {Case{0, 100}, Case{1, 100}, Case{14, 1400}}) {
        SCOPED_TRACE(c.wave);
        wave = c.wave;
        KingUnitController* king = OpponentKing();
        ASSERT_NE(king, nullptr);
        EXPECT_FLOAT_EQ(king->maxHealth, c.health);
        EXPECT_FLOAT_EQ(king->health, c.health);
        EXPECT_EQ(king->kingLives, 3);
        EXPECT_FLOAT_EQ(king->triggerBar->Fill(), 1);
        EXPECT_TRUE(game::Targetables::IsKingUnit(king));
        EXPECT_EQ(king->parentTile.Get(), opponentTile);
        // The unit goes with its tile and has to leave the registry as well, which the check after
        // the loop confirms.
        world.scene.DestroyNow(opponentTile->node());
    }
    EXPECT_TRUE(game::Targetables::enemyTargetables.empty());
}

TEST_F(KingUnitTest, AllLivesShareOneBar) {
    KingUnitController* king = OpponentKing();
    const float life = king->maxHealth;
    king->Hit(life / 2, false);
    // Two untouched lives and half of the current one: (2 + 0.5) / 3 of the bar.
    EXPECT_FLOAT_EQ(king->triggerBar->Fill(), 2.5f / 3);
    king->Hit(life / 2, false);
    // The first life is gone: two thirds of the bar stay.
    EXPECT_FLOAT_EQ(king->triggerBar->Fill(), 2.0f / 3);
    EXPECT_EQ(king->kingLives, 2);
    // Losing a life refills health for the next one.
    EXPECT_FLOAT_EQ(king->health, life);
    ASSERT_FALSE(framework::FloatingTextService::Recording().Shown().empty());
    // The text shows the damage of the blow: half of a 500 life.
    EXPECT_EQ(framework::FloatingTextService::Recording().Shown().back().text, "250");
}

TEST_F(KingUnitTest, LosingALifeEnragesItUnlessItBesiegesTheKing) {
    struct Case {
        bool targetIsKing;
        bool enraged;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.targetIsKing ? "besieging the king" : "fighting a unit");
        states.clear();
        KingUnitController* king = OpponentKing();
        // Set by hand, so the outcome depends on the kind of target and not on which one the king
        // would have found.
        king->target = game::TargetableRef(Defender({0, 3.22f, 0}, c.targetIsKing));
        // The blow is 50 more than the life. The excess is not taken from the next life, which
        // starts at full health.
        king->Hit(king->maxHealth + 50, false);
        EXPECT_EQ(king->kingLives, 2);
        EXPECT_FLOAT_EQ(king->health, king->maxHealth);
        EXPECT_EQ(king->IsEnraged(), c.enraged);
        EXPECT_EQ(Count("Enrage"), c.enraged ? 1 : 0);
        world.scene.DestroyNow(opponentTile->node());
        // The defender of this pass is still registered and would otherwise be there for the next
        // king to find.
        game::Targetables::Clear();
    }
}

TEST_F(KingUnitTest, TheLastLifeKillsItAndTellsItsTile) {
    KingUnitController* king = OpponentKing();
    // A handle turns false when its object is destroyed, so it can be tested safely after the unit
    // is gone.
    engine::Handle<KingUnitController> handle(king);
    king->kingLives = 1;
    king->Hit(king->maxHealth, false);
    EXPECT_TRUE(king->isDead);
    EXPECT_TRUE(opponentTile->IsDead());
    // The dead unit has been taken off its tile, so it no longer hangs on the tile's node while it
    // dies.
    EXPECT_EQ(king->node()->Parent(), nullptr);
    EXPECT_EQ(Count("Die"), 1);
    king->Hit(10, false);  // ignored once dead
    // One text for the killing blow and none for the blow after it.
    EXPECT_EQ(framework::FloatingTextService::Recording().Shown().size(), 1u);
    // The body stays for about two seconds: still there after 1.9, gone after 2.1.
    world.StepSeconds(1.9f);
    EXPECT_TRUE(handle);
    world.StepSeconds(0.2f);
    EXPECT_FALSE(handle);
}

TEST_F(KingUnitTest, ItLeapsAshoreThenWalksToTheNearestDefenderAndStrikesAfterTheWindUp) {
    KingUnitController* king = OpponentKing();
    StandInTarget* defender = Defender({0, 3.22f, 5.5f});
    king->MakeLandfall(0);
    // 0.3 s into the leap it is still in the air; after 1.1 s in all it stands on land.
    world.StepSeconds(0.3f);
    EXPECT_FALSE(king->isOnLand);
    world.StepSeconds(0.8f);
    ASSERT_TRUE(king->isOnLand);
    EXPECT_NEAR(king->node()->Position().y, 3.22f, 0.01f);

    // Time to walk up to the defender. The blow is not checked until 2.1 s later, when the wind-up
    // has run out.
    world.StepSeconds(4);
    EXPECT_EQ(king->target.Get(), defender);
    EXPECT_TRUE(king->isAttacking);
    world.StepSeconds(2.1f);
    ASSERT_GE(defender->hits, 1);
    // damage 10 x wave 5 / 5.
    EXPECT_FLOAT_EQ(defender->blows[0], 10);
    EXPECT_GE(Count("Attack"), 1);
}

TEST_F(KingUnitTest, TheFigureRestsAfloatWalksAshoreAndSwingsThroughTheWindUp) {
    KingUnitController* king = OpponentKing();
    ASSERT_NE(king, nullptr);
    auto* poses = king->anim->GetComponent<game::KingUnitPoses>();
    auto* figure = king->anim->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(poses, nullptr);
    ASSERT_NE(figure, nullptr);
    const auto& ids = game::BlendshapeAnimation::GetClipIds();
    // Reads the pose weight from the figure's own property block, which overrides the material for
    // this one renderer.
    auto pose = [&](size_t i) { return figure->PropertyBlock().GetFloat(ids[i]); };

    Defender({0, 3.22f, 5.5f});
    world.StepSeconds(0.2f);
    EXPECT_FALSE(poses->IsWalking());
    for (size_t i = 0; i < ids.size(); ++i) EXPECT_FLOAT_EQ(pose(i), 0) << "afloat, pose " << i;

    king->MakeLandfall(0);
    // The leap takes up to 1.1 s of this, and the rest is spent walking; the defender is far
    // enough away that no attack has begun.
    world.StepSeconds(1.6f);
    ASSERT_TRUE(king->isOnLand);
    ASSERT_FALSE(king->isAttacking);
    // Walking: the figure's own block steps aside for the walk cycle on its material.
    EXPECT_TRUE(poses->IsWalking());
    EXPECT_FALSE(figure->PropertyBlock().Has(ids[0]));

    while (!king->isAttacking) world.StepSeconds(0.05f);
    // Stops partway through the wind-up, before the blow, while the swing still shows in the
    // poses.
    world.StepSeconds(king->timeToAttack * 0.6f);
    EXPECT_FALSE(poses->IsWalking());
    // The weight may be shared between these two poses at this moment, so their sum is tested
    // rather than either one.
    EXPECT_GT(pose(3) + pose(4), 0.5f) << "wound up";
    EXPECT_FLOAT_EQ(pose(0), 0);
}

TEST_F(KingUnitTest, WithNoDefenderLeftItLeapsOnceOntoThePlateauAndAttacksTheKing) {
    KingUnitController* king = LandedKing();
    // A single frame without a target is enough to start the leap.
    world.StepFrames(1);
    EXPECT_TRUE(king->HasJumpedToKing());
    EXPECT_TRUE(king->jumpingToKing);
    world.StepSeconds(0.6f);
    EXPECT_FALSE(king->jumpingToKing);
    EXPECT_TRUE(king->canAttackKing);
    const Vec3 landed = king->node()->Position();
    EXPECT_NEAR(landed.x, 5.0f - 2.5f, 0.01f);
    EXPECT_NEAR(landed.y, 0.0f, 0.01f);

    // No target again: it never leaps a second time.
    world.StepSeconds(1);
    EXPECT_FALSE(king->jumpingToKing);
    EXPECT_NEAR(king->node()->Position().x, landed.x, 0.01f);

    // The player's king appears after the leap, so it is found from where the unit already stands.
    StandInTarget* playerKing = Defender({0, 0, 0}, true);
    world.StepSeconds(2.5f);
    ASSERT_GE(playerKing->hits, 1);
    // The blow is kingDamage, not the damage scaled by wave that other defenders take.
    EXPECT_FLOAT_EQ(playerKing->blows[0], king->kingDamage);
}

TEST_F(KingUnitTest, TheRageSpinStrikesWhatStandsInFrontOncePerPass) {
    KingUnitController* king = LandedKing();
    // With nobody ashore it has leapt onto the plateau; the rage starts once it stands there.
    world.StepSeconds(0.6f);
    ASSERT_FALSE(king->jumpingToKing);
    // Turns the front to +Z, so the offsets below place one target ahead, one ahead but out of
    // reach and the player's king behind.
    king->node()->SetRotation(engine::Quat::Identity());
    const Vec3 at = king->node()->Position();
    StandInTarget* inFront = Defender(at + Vec3{0, 0, 1.5f});
    StandInTarget* outOfReach = Defender(at + Vec3{0, 0, 2.5f});
    StandInTarget* playerKing = Defender(at + Vec3{0, 0, -1.5f}, true);
    // Raging costs a life by itself: three become two without a blow.
    king->EnrageKing();
    EXPECT_EQ(king->kingLives, 2);
    // The spin has not begun yet, so nothing has been struck.
    world.StepSeconds(1.6f);
    EXPECT_FALSE(king->isEnragedSpin);
    EXPECT_EQ(inFront->hits, 0);
    // Covers the whole spin of 3000 degrees, a little over eight turns.
    world.StepSeconds(5.1f);
    // 1000 degrees in the first second, then 2000 more while slowing: the front passes the one
    // ahead at 0, 360, ... 2880 degrees and the king behind at 180, 540, ... 2700.
    EXPECT_EQ(inFront->hits, 9);
    EXPECT_EQ(playerKing->hits, 8);
    EXPECT_EQ(outOfReach->hits, 0);
    // round(10 x 0.2 x 5 / 3) = 3; the king's round(10 x 0.25) = 2, halves to even.
    EXPECT_FLOAT_EQ(inFront->blows[0], 3);
    EXPECT_FLOAT_EQ(playerKing->blows[0], 2);
    // The turning has stopped, but the rage itself lasts a moment longer and ends within the next
    // 0.3 s.
    EXPECT_TRUE(king->stopRotation);
    world.StepSeconds(0.3f);
    EXPECT_FALSE(king->IsEnraged());
    EXPECT_FALSE(king->isEnragedSpin);
}

namespace {

// Every instance lives in the same storage, as a new target may where a fallen one was freed.
class SameSlotTarget : public StandInTarget {
public:
    // Hands out the one static buffer each time, so two instances must never be alive together.
    // The size check reports a type that has outgrown the buffer.
    static void* operator new(size_t size) {
        EXPECT_LE(size, sizeof(slot_));
        return slot_;
    }
    // The buffer is static, so there is nothing to give back; the destructor has already run.
    static void operator delete(void*) {}

private:
    alignas(std::max_align_t) static inline unsigned char slot_[1024];
};

}  // namespace

TEST_F(KingUnitTest, ARageSpinStrikesANewTargetThatTookAFallenOnesPlace) {
    KingUnitController* king = LandedKing();
    world.StepSeconds(0.6f);
    king->node()->SetRotation(engine::Quat::Identity());
    const Vec3 at = king->node()->Position();
    // Does the work of Defender for the type with the shared slot.
    auto place = [&](Vec3 p) {
        engine::Node* n = world.scene.CreateNode("Defender");
        n->SetPosition(p);
        auto* t = n->AddComponent<SameSlotTarget>();
        t->playerOwned = true;
        game::Targetables::AddTargetable(t);
        return t;
    };
    StandInTarget* first = place(at + Vec3{0, 0, 1.5f});
    king->EnrageKing();
    Vec3 before = king->node()->Forward();
    // Steps until the first blow lands and keeps the direction from just before that frame. The
    // limit of 600 frames ends the loop if no blow ever comes.
    for (int frame = 0; frame < 600 && first->hits == 0; ++frame) {
        before = king->node()->Forward();
        world.StepFrames();
    }
    ASSERT_EQ(first->hits, 1);
    // The first falls; a newcomer at the same address stands where the front turns next frame.
    const Vec3 now = king->node()->Forward();
    game::Targetables::RemoveTargetable(first);
    // Must come before the newcomer is made, as both use the same storage.
    world.scene.DestroyNow(first->node());
    // Adds the turn of the last frame once more to guess where the front points next, then goes
    // 1.5 out, which is within reach.
    StandInTarget* next = place(at + (now + (now - before)).Normalized() * 1.5f);
    ASSERT_EQ(static_cast<void*>(next), static_cast<void*>(first));
    world.StepFrames();
    // A spin that remembered whom it had struck by address alone would take the newcomer for the
    // fallen target and pass it by.
    EXPECT_EQ(next->hits, 1);
}
