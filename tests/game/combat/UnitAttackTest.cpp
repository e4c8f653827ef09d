// The unit attack effects: blow timing of melee units, the archers' volley, walking back to
// formation, the opponent's leap onto the king's plateau, the valkyrie's double buff and the
// attack poses.
#include <gtest/gtest.h>

#include <cmath>

#include "UnitTestSupport.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/BlendshapeAnimation.h"
#include "game/combat/PseudoNav.h"
#include "game/combat/UnitEffects.h"
#include "game/combat/UnitFormation.h"
#include "game/combat/UnitOnLookedAt.h"
#include "game/combat/UnitValkyrie.h"

using namespace unittest;
using namespace game::effect::unit;
using game::UnitController;
using game::UnitTile;

namespace {

// Adds nothing to UnitFixture itself; the fixture with a real king further down derives from it.
class UnitAttackTest : public UnitFixture {};

TEST_F(UnitAttackTest, MeleeUnitInRangeStrikesHalfAPeriodLaterThenOncePerPeriod) {
    UnitTile* tile = Place(1, "Bears");
    auto* melee = Effect<UnitIndividualMeleeAttack>(*tile);
    ASSERT_NE(melee, nullptr);
    // Set by hand so that the expected times follow from these numbers and not from the content.
    // The blow falls at 0.5 * 1.5 = 0.75 s into a period.
    melee->timeBetweenAttacks = 1.5f;
    melee->attackPointInAnimation = 0.5f;
    melee->damage = 4.0f;
    Settle();
    UnitController* bear = tile->LiveUnits()[0];
    Dummy* target = MakeDummy(bear->node()->Position() + engine::Vec3{0.8f, 0, 0});
    const float inRange = engine::Time::time();

    world.StepSeconds(4.0f);
    // Blows fall 0.75, 2.25 and 3.75 s after the target appears. The next would come at 5.25 s,
    // past the 4 s simulated.
    ASSERT_EQ(target->blows.size(), 3u);
    // One frame of 0.02 s, since a blow can land only on a frame, plus a little for float
    // rounding.
    const float dt = 0.02f + 1e-4f;
    EXPECT_NEAR(target->blows[0].time - inRange, 0.75f, dt);
    EXPECT_NEAR(target->blows[1].time - target->blows[0].time, 1.5f, dt);
    EXPECT_NEAR(target->blows[2].time - target->blows[1].time, 1.5f, dt);
    // At level 0 the blow is the whole authored damage.
    EXPECT_FLOAT_EQ(target->blows[0].damage, 4.0f);
    // It stood still and faced its target all along.
    EXPECT_LT((bear->node()->Position() - target->node()->Position()).Length(), 0.81f);
    // The target was put along +x, so facing it means a forward vector with x close to 1.
    EXPECT_GT(bear->node()->Forward().x, 0.99f);
}

TEST_F(UnitAttackTest, AttackSpeedShortensThePeriod) {
    UnitTile* tile = Place(1, "Bears");
    auto* melee = Effect<UnitIndividualMeleeAttack>(*tile);
    melee->timeBetweenAttacks = 1.5f;
    // A bonus of 0.5 divides the period: 1.5 / (1 + 0.5) = 1.0 s. At the old period at most two
    // blows would fit into the 2.6 s below.
    tile->IncreaseAttackSpeed(0.5f);  // P = 1.0
    Settle();
    Dummy* target = MakeDummy(tile->LiveUnits()[0]->node()->Position() + engine::Vec3{0.8f, 0, 0});
    world.StepSeconds(2.6f);
    ASSERT_EQ(target->blows.size(), 3u);
    EXPECT_NEAR(target->blows[1].time - target->blows[0].time, 1.0f, 0.021f);
}

TEST_F(UnitAttackTest, MeleeUnitWalksUpToItsTargetBeforeStriking) {
    UnitTile* tile = Place(1, "Bears");
    Settle();
    UnitController* bear = tile->LiveUnits()[0];
    const engine::Vec3 start = bear->node()->Position();
    // Three further along the ring: out of reach (2 + 0.2).
    engine::Vec3 along =
        game::PseudoNav::Clamp(start + engine::Vec3{-start.z, 0, start.x}.Normalized() * 3.0f);
    // (-z, 0, x) is the start position turned by a quarter, so it runs along the ring. A straight
    // step that way also drifts outwards, hence the clamp.
    Dummy* target = MakeDummy(along);
    world.StepFrames(1);
    EXPECT_TRUE(target->blows.empty());
    // One frame covers 2.5 * 0.02 = 0.05, so the bound of 0.04 shows that walking began at once.
    EXPECT_GT((bear->node()->Position() - start).Length(), 0.04f);  // 2.5 per second
    // The gap to close is at most 3 - 2.2 = 0.8, about a third of a second of walking, which
    // leaves time for a blow.
    world.StepSeconds(2.0f);
    EXPECT_FALSE(target->blows.empty());
    EXPECT_LT((bear->node()->Position() - along).Length(), 2.2f);
}

TEST_F(UnitAttackTest, ArcherVolleyShootsEachMemberOfTheTargetGroupInTurn) {
    UnitTile* tile = Place(1, "Archers");
    auto* group = Effect<UnitGroupRangedAttack>(*tile);
    ASSERT_NE(group, nullptr);
    group->timeBetweenAttacks = 1.5f;
    Settle();
    ASSERT_EQ(tile->UnitCount(), 3);
    std::vector<Dummy*> pair;
    // Handing the same vector to both calls puts the two dummies into one target group.
    MakeDummy(tile->groupCenter + engine::Vec3{0, 0, 1}, &pair);
    MakeDummy(tile->groupCenter + engine::Vec3{1, 0, 0}, &pair);
    const float appeared = engine::Time::time();

    int frames = 0;
    // Going frame by frame catches the volley in the frame that fires it, which the timing check
    // below relies on. The cap of 200 frames, or 4 s, ends the loop if nothing is fired.
    while (Projectiles().empty() && frames < 200) {
        world.StepFrames(1);
        ++frames;
    }
    const std::vector<game::Projectile*> volley = Projectiles();
    ASSERT_EQ(volley.size(), 3u);
    // One volley 0.75 P into the cycle, each archer at its own member: 0, 1, 0.
    EXPECT_NEAR(engine::Time::time() - appeared, 1.125f, 0.021f);
    ASSERT_TRUE(volley[0]->target && volley[1]->target && volley[2]->target);
    // Three archers share two targets, so the third wraps round to the first one's target.
    EXPECT_EQ(volley[0]->target.Get(), volley[2]->target.Get());
    EXPECT_NE(volley[0]->target.Get(), volley[1]->target.Get());
    // Archers strike for 10 at level 0.
    EXPECT_FLOAT_EQ(volley[0]->damage, 10.0f);
    // The cycle runs on after the shots: the volley is spent, yet the group still counts as
    // attacking.
    EXPECT_TRUE(group->hasAttacked);
    EXPECT_TRUE(group->IsAttacking(*tile));
}

TEST_F(UnitAttackTest, GroupWhoseTargetsVanishBeforeTheVolleySearchesAgainAtOnce) {
    UnitTile* tile = Place(1, "Archers");
    auto* group = Effect<UnitGroupRangedAttack>(*tile);
    group->timeBetweenAttacks = 1.5f;
    Settle();
    std::vector<Dummy*> first;
    Dummy* a = MakeDummy(tile->groupCenter + engine::Vec3{0, 0, 1}, &first);
    // Long enough for the group to lock on but well short of the volley at 1.125 s, so no shot has
    // been fired when the target goes.
    world.StepSeconds(0.3f);
    ASSERT_TRUE(group->isAttacking);
    std::vector<Dummy*> second;
    // The replacement is in place before the first target is destroyed, so a search in the very
    // next frame has something to find.
    MakeDummy(tile->groupCenter + engine::Vec3{1, 0, 0}, &second);
    world.scene.Destroy(a->node());
    world.StepFrames(1);
    // The group found the new target in the same frame and kept counting its cycle.
    ASSERT_EQ(group->targetGroup.size(), 1u);
    EXPECT_EQ(group->targetGroup[0].Get(), second[0]);
    EXPECT_TRUE(group->isAttacking);
    // Of the 1.5 s period, 0.3 s had passed before the switch, which leaves 1.2 s as the upper
    // bound.
    EXPECT_LT(group->attackTime, 1.5f - 0.3f);
}

TEST_F(UnitAttackTest, PlayerUnitsWithoutTargetsWalkBackToTheirSlotsAtThreePerSecond) {
    UnitTile* tile = Place(1, "Peasants");
    Settle();
    UnitController* peasant = tile->LiveUnits()[0];
    // Slot 0 is the centre of the disc, so this is simply the group's centre brought onto the
    // walkable ring.
    const engine::Vec3 slot =
        game::PseudoNav::Clamp(tile->groupCenter + game::UnitFormation::GetFilledCirclePos(0, 20, 1));
    const engine::Vec3 tangent = engine::Vec3{-slot.z, 0, slot.x}.Normalized();
    // Displaced along the ring rather than across it, so the straight way back stays close to the
    // walkable area.
    peasant->node()->SetPosition(slot + tangent * 1.0f);
    world.StepFrames(10);  // 0.2 s
    // Ten frames at 3 per second cover 0.6 of the distance of 1, leaving 0.4. That takes another
    // 0.13 s or so, well within the 0.5 s stepped below.
    EXPECT_NEAR((peasant->node()->Position() - slot).Length(), 1.0f - 0.6f, 0.01f);
    EXPECT_TRUE(Effect<UnitIndividualMeleeAttack>(*tile)->IsMoving(*tile, *peasant));
    world.StepSeconds(0.5f);
    EXPECT_LT((peasant->node()->Position() - slot).Length(), 0.1f);
    EXPECT_FALSE(Effect<UnitIndividualMeleeAttack>(*tile)->IsMoving(*tile, *peasant));
}

TEST_F(UnitAttackTest, OpponentWithoutTargetsLeapsOntoThePlateauOnlyOnceOnTheBeach) {
    // At z = 13 the boat lies far outside the ring, whose outer edge is at 6.5.
    UnitTile* tile = Boat("Tiles/Peasants", "Peasants", {0, 2.1f, 13});
    ASSERT_NE(tile, nullptr);
    auto* melee = Effect<UnitIndividualMeleeAttack>(*tile);
    world.StepSeconds(0.5f);
    EXPECT_FALSE(melee->Jump().jumpingToKing);  // everyone still on the boat

    tile->SetGroupPos(tile->node()->Position());
    tile->MakeLandfall();
    world.StepSeconds(1.05f);  // up to 0.5 s of delay and 0.5 s of leap
    std::vector<UnitController*> units = tile->LiveUnits();
    for (UnitController* u : units) {
        ASSERT_TRUE(u->isOnLand);
        // Just the outer edge is checked, because a unit that has already leapt for the king
        // stands inside the inner one.
        EXPECT_LE(u->node()->Position().Length(), 6.5f + 1e-3f);
    }
    // The first unit on land found no defender: the whole group leapt for 0.5 s.
    EXPECT_TRUE(melee->Jump().canAttackKing);
    for (UnitController* u : units) {
        const engine::Vec3 p = u->node()->Position();
        // 3.5 is the cap that PseudoNav::ClampInner puts on the plateau. The height is left out
        // because the limit is horizontal.
        EXPECT_LE(engine::Vec3(p.x, 0, p.z).Length(), 3.5f + 1e-3f);
    }
}

TEST_F(UnitAttackTest, LandfallPutsEachUnitOnTheBeachInItsSlot) {
    UnitTile* tile = Boat("Tiles/Archers", "Archers", {0, 2.1f, 13});
    // Only the leap: without defenders the group would go on to leap at the king.
    game::KingBattle::isPlaying = [] { return false; };
    // The index in this list serves as the slot number further down, so it is read while everyone
    // is still aboard.
    std::vector<UnitController*> units = tile->LiveUnits();
    tile->MakeLandfall();
    world.StepSeconds(0.45f);
    // Leaps take 0.5 s after a delay of up to 0.5 s: none has landed yet.
    for (UnitController* u : units) EXPECT_FALSE(u->isOnLand);
    // Brings the total to 1.05 s, just past the latest landing: 0.5 s of delay plus 0.5 s of leap.
    world.StepSeconds(0.6f);
    for (size_t i = 0; i < units.size(); ++i) {
        EXPECT_TRUE(units[i]->isOnLand);
        // The boat came in along +z, so the landing point is the beach distance on that axis plus
        // the unit's slot. The slots are laid out for 20 units in a disc of radius 1 however few
        // are in the group, and the clamp moves those that fall outside the ring back to its edge.
        engine::Vec3 land = engine::Vec3{0, 0, game::Grid::beachDist} +
                            game::UnitFormation::GetFilledCirclePos(static_cast<int>(i), 20, 1);
        land.y = 3.22f;
        land = game::PseudoNav::Clamp(land);
        EXPECT_LT((units[i]->node()->Position() - land).Length(), 0.15f) << i;
    }
}

TEST_F(UnitAttackTest, ValkyrieDoublesABuffWithOneDrawPerLevelPlusOne) {
    engine::Node* n = world.scene.CreateNode("Tile");
    auto* tile = n->AddComponent<UnitTile>();
    UnitValkyrie valkyrie;
    valkyrie.chanceToTriggerBuffTwice = 0.2f;
    // Level 2 gives three draws at 0.2 each, and one success is enough.
    tile->tileLevel = 2;
    int doubles = 0;
    const int trials = 4000;
    for (int i = 0; i < trials; ++i) doubles += valkyrie.ShouldTriggerTwice(*tile);
    // 1 - 0.8^3
    EXPECT_NEAR(static_cast<float>(doubles) / trials, 0.488f, 0.03f);

    // Draws stop at the first that succeeds.
    engine::Random::Seed(7);
    // Elements of a braced list are evaluated left to right, so the array holds the draws in the
    // order in which the generator made them. Seeding with 7 again lets the effect see the same
    // values.
    const float draws[3] = {engine::Random::Value(), engine::Random::Value(), engine::Random::Value()};
    const bool expected = draws[0] < 0.2f || draws[1] < 0.2f || draws[2] < 0.2f;
    engine::Random::Seed(7);
    EXPECT_EQ(valkyrie.ShouldTriggerTwice(*tile), expected);
    // Success needs a draw strictly below the chance, as in the comparison above, so with 0 even a
    // draw of exactly 0 fails.
    valkyrie.chanceToTriggerBuffTwice = 0;
    EXPECT_FALSE(valkyrie.ShouldTriggerTwice(*tile));
}

TEST_F(UnitAttackTest, StrikingUnitsShowTheirAttackPoseAndWalkersClearTheirBlock) {
    UnitTile* tile = Place(1, "Peasants");
    Settle();
    UnitController* peasant = tile->LiveUnits()[0];
    engine::MeshRenderer* renderer = peasant->meshRenderer.Get();
    ASSERT_NE(renderer, nullptr);
    MakeDummy(peasant->node()->Position() + engine::Vec3{0.5f, 0, 0});
    world.StepSeconds(0.7f);  // half way through a 1.2 s cycle: the blow has landed
    ASSERT_TRUE(Effect<UnitIndividualMeleeAttack>(*tile)->IsAttacking(*tile, *peasant));
    const auto& block = renderer->PropertyBlock();
    const float pose4 = block.GetFloat("_Clip4Weight");
    const float pose5 = block.GetFloat("_Clip5Weight");
    // Checking the sum lets the test pass whichever of the two clips carries the pose.
    EXPECT_GT(pose4 + pose5, 0.1f);
    // The fallback of -1 tells a weight that was written as 0 from one that was not set at all.
    EXPECT_FLOAT_EQ(block.GetFloat("_Clip1Weight", -1), 0.0f);
}

}  // namespace

namespace {

// Switches the fixture to a real king, because these tests need a siege flag and health that can
// fall.
class UnitAttackWithKingTest : public UnitAttackTest {
protected:
    bool RealKing() const override { return true; }
};

TEST_F(UnitAttackWithKingTest, TheLeapBesiegesTheKingAndTheLandedUnitsStrikeIt) {
    game::KingTile* king = game::Grid::GetKing();
    ASSERT_NE(king, nullptr);
    world.StepFrames(1);  // the king registers as a target before its first frame
    UnitTile* tile = Boat("Tiles/Bears", "Bears", {0, 2.1f, 13});
    tile->MakeLandfall();
    world.StepSeconds(1.05f);
    ASSERT_TRUE(tile->LiveUnits()[0]->isOnLand);
    // The king is no ordinary target: with no defender the bear leapt.
    EXPECT_TRUE(king->isUnderSeige);
    // The leap onto the plateau takes 0.5 s and began once the bear was ashore; the king can be
    // attacked only after it ends.
    world.StepSeconds(0.6f);
    auto* melee = Effect<UnitIndividualMeleeAttack>(*tile);
    ASSERT_TRUE(melee->Jump().canAttackKing);
    // Read after the leap, so a later drop comes from the blows. Any loss will do, as the amount
    // is not what is tested.
    const float before = king->health;
    world.StepSeconds(3.0f);
    EXPECT_LT(king->health, before);
}

// A defender that never falls stands for the player's fresh units arriving one at a time, each
// beaten before it strikes: the groups never run out of targets, yet after two minutes ashore they
// leave the fight and storm the king, so the wave can end.
TEST_F(UnitAttackWithKingTest, GroupsHeldOffAshoreForTwoMinutesStormTheKing) {
    game::KingTile* king = game::Grid::GetKing();
    ASSERT_NE(king, nullptr);
    world.StepFrames(1);
    // At 5.5 the defender stands in the middle of the ring, between 4.5 and 6.5, where the landed
    // groups can reach it.
    Dummy* defender = MakeDummy({5.5f, 3.22f, 0}, nullptr, true);
    UnitTile* valkyries = Boat("Tiles/Valkyrie", "Valkyrie", {0, 2.1f, 13});
    UnitTile* archers = Boat("Tiles/Archers", "Archers", {0, 2.1f, -13});
    ASSERT_TRUE(valkyries && archers);
    // One melee and one ranged group are watched because each kind of attack has its own KingJump.
    // Addresses are kept and not copies, as the flags are read both before and after the time
    // limit.
    const KingJump* melee = &Effect<UnitIndividualMeleeAttack>(*valkyries)->Jump();
    const KingJump* volley = &Effect<UnitGroupRangedAttack>(*archers)->Jump();
    for (UnitTile* tile : {valkyries, archers}) {
        tile->SetGroupPos(tile->node()->Position());
        tile->MakeLandfall();
    }
    // This step ends one second short of the limit and the next one second past it, so the pair of
    // checks brackets the moment the groups turn to the king.
    world.StepSeconds(UnitTile::kStormKingAfter - 1);
    // A high count shows that the groups were busy fighting all this time and were not merely out
    // of reach of a target.
    EXPECT_GT(defender->blows.size(), 100u) << "the groups fought the defender";
    EXPECT_FALSE(king->isUnderSeige);
    EXPECT_FALSE(melee->jumpingToKing || melee->canAttackKing);
    EXPECT_FALSE(volley->jumpingToKing || volley->canAttackKing);

    world.StepSeconds(2);
    EXPECT_TRUE(king->isUnderSeige);
    EXPECT_TRUE(melee->canAttackKing);
    EXPECT_TRUE(volley->canAttackKing);
    const float before = king->health;
    world.StepSeconds(3);
    EXPECT_LT(king->health, before);
}

}  // namespace

TEST(UnitEffectEntryTest, ContentNamesEachEffectAndItsSettings) {
    TestWorld world;
    const engine::Log::Capture& log = world.log;
    auto entry = [](const char* json) {
        game::EffectEntry s;
        s.settings = engine::Json::parse(json, nullptr, false);
        s.type = s.settings["type"].get<std::string>();
        // File and path serve as the address of the entry in log messages, and the checks below
        // look for both.
        s.file = "Tiles/Test.json";
        s.path = "unitEffects[1]";
        return s;
    };
    auto melee = UnitEffectBase::Create(
        entry(R"({"type": "UnitIndividualMeleeAttack", "damage": 3, "attackPointInAnimation": 0.4})"));
    // Create returns the base type, so the cast is what proves that the type name chose the right
    // class.
    auto* m = dynamic_cast<UnitIndividualMeleeAttack*>(melee.get());
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(m->damage, 3.0f);
    EXPECT_FLOAT_EQ(m->damagePrLevel, 1.0f);  // the default where content is silent
    EXPECT_FLOAT_EQ(m->attackPointInAnimation, 0.4f);
    auto spawn = UnitEffectBase::Create(entry(R"({"type": "UnitOnLookedAt", "unitsSpawned": 2})"));
    ASSERT_NE(dynamic_cast<UnitOnLookedAt*>(spawn.get()), nullptr);
    EXPECT_EQ(dynamic_cast<UnitOnLookedAt*>(spawn.get())->unitsSpawned, 2);

    // An unknown name yields null and a log line that gives the file, the field and the name, so a
    // content author can find it.
    EXPECT_EQ(UnitEffectBase::Create(entry(R"({"type": "UnitDance"})")), nullptr);
    EXPECT_TRUE(
        log.Contains("Tiles/Test.json: field 'unitEffects[1].type' names unknown unit effect 'UnitDance'"));
    // A setting of the wrong kind rejects the whole effect, whereas a missing one, as with
    // damagePrLevel above, falls back to its default.
    EXPECT_EQ(
        UnitEffectBase::Create(entry(R"({"type": "UnitValkyrie", "chanceToTriggerBuffTwice": "often"})")),
        nullptr);
    EXPECT_TRUE(log.Contains("unitEffects[1].chanceToTriggerBuffTwice"));
}

namespace {

TEST_F(UnitAttackTest, ASkirmishOnTheRingEndsWithTheLandedPartyBeaten) {
    UnitTile* bears = Place(1, "Bears");
    UnitTile* archers = Place(2, "Archers");
    // The boat comes in on the bearing of the cell that holds the bears, so the party lands next
    // to defenders.
    const engine::Vec3 side = Cell(1)->node()->Position().Normalized();
    UnitTile* boat = Boat("Tiles/Peasants", "Peasants", side * 13.0f + engine::Vec3{0, 2.1f, 0});
    ASSERT_EQ(boat->UnitCount(), 4);
    boat->SetGroupPos(boat->node()->Position());
    boat->MakeLandfall();
    // Starting values beyond both ends of the ring, so the first landed unit replaces them.
    float ringMin = 100, ringMax = 0;
    // Ends as soon as the landed party is beaten, with 30 s as the limit if it is not.
    for (int second = 0; second < 30 && boat->UnitCount() > 0; ++second) {
        world.StepSeconds(1.0f);
        for (UnitTile* t : {bears, archers, boat})
            for (UnitController* u : t->LiveUnits()) {
                // Units still on the boat or in mid-leap are outside the ring by right and would
                // spoil the maximum.
                if (!u->isOnLand) continue;
                const float r = engine::Vec3(u->node()->Position().x, 0, u->node()->Position().z).Length();
                ringMin = std::fmin(ringMin, r);
                ringMax = std::fmax(ringMax, r);
            }
    }
    EXPECT_EQ(boat->UnitCount(), 0);
    // The defenders must win without a loss: the one bear and all three archers are still there.
    EXPECT_EQ(bears->UnitCount(), 1);
    EXPECT_EQ(archers->UnitCount(), 3);
    // Everyone walked on the ring, none across the king's plateau.
    EXPECT_GE(ringMin, 4.5f - 1e-3f);
    EXPECT_LE(ringMax, 6.5f + 1e-3f);
    EXPECT_EQ(world.log.Count("", engine::LogLevel::Error), 0);
}

}  // namespace
