#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "framework/services/FloatingTextService.h"
#include "game/board/KingBattle.h"
#include "game/board/KingEffects.h"
#include "game/board/KingRotator.h"
#include "game/board/KingTile.h"
#include "game/combat/FakeTarget.h"
#include "game/combat/HealthbarCanvas.h"
#include "game/combat/IKingUnit.h"
#include "game/combat/ITargetable.h"
#include "game/combat/Targetables.h"
#include "support/TestWorld.h"

using game::HealthbarCanvas;
using game::ITargetable;
using game::KingBattle;
using game::KingRotator;
using game::KingTile;
using game::Targetables;
using game::effect::king::KingAttack;

namespace {

using testing_support::FakeTarget;

// Stands in for the unit that fights for the opponent's king: a target that records its hits and
// also answers the IKingUnit calls. A test sets jumped by hand; initBy and landfalls keep what the
// king tile passed in.
class FakeKingUnit : public FakeTarget, public game::IKingUnit {
public:
    bool jumped = false;
    KingTile* initBy = nullptr;
    std::vector<int> landfalls;
    FakeKingUnit() { group = false; }
    void Init(KingTile& kingTile) override { initBy = &kingTile; }
    void MakeLandfall(int unitIdx) override { landfalls.push_back(unitIdx); }
    bool HasJumpedToKing() const override { return jumped; }
};

class KingTileTest : public ::testing::Test {
protected:
    void SetUp() override {
        Targetables::Clear();
        KingBattle::Reset();
        // These callbacks capture the fixture, so they must not run once it is gone; TearDown
        // resets KingBattle while the members still exist. isLastWave reads the field at every
        // call, so a test may switch waves halfway.
        KingBattle::gameOver = [this](bool didWin) { gameOvers.push_back(didWin); };
        KingBattle::isLastWave = [this] { return lastWave; };
        KingBattle::playState = [this](engine::Node*, std::string_view state) { states.emplace_back(state); };
        framework::FloatingTextService::Recording().Clear();
    }
    void TearDown() override {
        Targetables::Clear();
        KingBattle::Reset();
    }

    // The player's king as the king template builds it: a bar, a model and the rotator.
    KingTile* MakeKing(bool withAttack = true, bool playerOwned = true) {
        // The scope lasts until the function returns, so effects, child nodes, links and owner are
        // all set inside it. The unit template name is copied from the fixture here, so a test
        // that wants another one must change kingUnitTemplate before calling MakeKing.
        engine::Scene::BuildScope build(world.scene);
        engine::Node* root = world.scene.CreateNode("King");
        auto* tile = root->AddComponent<KingTile>();
        tile->maxHealth = 100;
        tile->kingUnitPrefab = kingUnitTemplate;
        if (withAttack) {
            auto attack = std::make_unique<KingAttack>();
            attack->damage = 7;
            attack->kingDamage = 30;
            attack->timeBetweenAttacks = 1;
            tile->kingEffects.push_back(std::move(attack));
        }
        engine::Node* model = world.scene.CreateNode("Model", root);
        tile->anim = model;
        auto* bar = world.scene.CreateNode("Bar", root)->AddComponent<HealthbarCanvas>();
        tile->triggerBar = bar;
        auto* rotator = world.scene.CreateNode("Rotator", root)->AddComponent<KingRotator>();
        rotator->king = model;
        tile->rotator = rotator;
        tile->SetOwner(playerOwned);
        return tile;
    }
    template <typename T = FakeTarget>
    T* AddOpponent(engine::Vec3 at = {1, 0, 0}) {
        engine::Node* n = world.scene.CreateNode("Opponent");
        n->SetPosition(at);
        T* unit = n->AddComponent<T>();
        Targetables::AddTargetable(unit);
        return unit;
    }
    int Count(const std::string& state) const {
        int n = 0;
        for (const std::string& s : states) n += s == state ? 1 : 0;
        return n;
    }

    std::string kingUnitTemplate = "Units/TestKing";
    bool lastWave = false;
    std::vector<bool> gameOvers;
    std::vector<std::string> states;
    TestWorld world;
};

}  // namespace

TEST_F(KingTileTest, StartsFullAndRegistersAsThePlayersTarget) {
    KingTile* king = MakeKing();
    world.StepFrames(1);
    EXPECT_EQ(KingTile::playerKingTile.Get(), king);
    EXPECT_FLOAT_EQ(king->health, 100);
    EXPECT_FLOAT_EQ(king->triggerBar->Fill(), 1);
    ASSERT_EQ(Targetables::playerTargetables.size(), 1u);
    EXPECT_EQ(Targetables::playerTargetables[0].Get(), king);
}

TEST_F(KingTileTest, HitShowsTheDamageAndTheBarShowsAllLives) {
    KingTile* king = MakeKing();
    world.StepFrames(1);
    king->Hit(12.5f, false);
    EXPECT_FLOAT_EQ(king->health, 87.5f);
    // 287.5 of 300 across the three lives.
    EXPECT_FLOAT_EQ(king->triggerBar->Fill(), 287.5f / 300.0f);
    const auto& shown = framework::FloatingTextService::Recording().Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "12.5");
    EXPECT_EQ(shown[0].textColor, (engine::Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(shown[0].timeMult, 1.5f);
}

// The hit takes exactly one life. A rage follows only if the king has a KingAttack and an opponent
// other than a king unit is registered; the life is lost and health refilled in all four cases,
// leaving the bar at 200 of 300.
TEST_F(KingTileTest, EmptiedLifeEnragesOnlyWhenOrdinaryOpponentsAreAbout) {
    struct Case {
        const char* name;
        bool ordinaryUnit;
        bool kingUnit;
        bool withAttack;
        bool expectEnraged;
    };
    const Case cases[] = {
        {"no opponents", false, false, true, false},
        {"an ordinary unit", true, false, true, true},
        {"only the opponent king unit", false, true, true, false},
        {"a king without KingAttack never enrages", true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The world is reused and only the king is destroyed at the end of a round, so the last
        // round's opponents must be dropped from the lists or they would count in the next case.
        // Emptying states keeps Count to this round.
        Targetables::Clear();
        states.clear();
        KingTile* king = MakeKing(c.withAttack);
        if (c.ordinaryUnit) AddOpponent();
        if (c.kingUnit) AddOpponent<FakeKingUnit>();
        world.StepFrames(1);
        king->Hit(100, false);
        EXPECT_EQ(king->kingLives, 2);
        EXPECT_EQ(king->IsEnraged(), c.expectEnraged);
        EXPECT_EQ(Count("Enrage"), c.expectEnraged ? 1 : 0);
        EXPECT_FLOAT_EQ(king->health, 100);
        EXPECT_FLOAT_EQ(king->triggerBar->Fill(), 2.0f / 3.0f);
        EXPECT_TRUE(gameOvers.empty());
        world.scene.DestroyNow(king->node());
    }
}

TEST_F(KingTileTest, LastLifeLostEndsTheBattle) {
    KingTile* king = MakeKing();
    AddOpponent();
    world.StepFrames(1);
    king->kingLives = 1;
    king->isEnraged = true;
    lastWave = true;  // a rage shields the king only outside the last wave
    engine::Handle<KingTile> handle(king);
    // The king is destroyed before Hit returns, so the raw pointer is dead from here on and only
    // the handle may be asked. The false in gameOvers says that the player did not win.
    king->Hit(150, false);
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(gameOvers, std::vector<bool>{false});
    EXPECT_EQ(Count("Die"), 1);
    EXPECT_TRUE(Targetables::playerTargetables.empty());
}

TEST_F(KingTileTest, RageShieldsTheKingOutsideTheLastWave) {
    KingTile* king = MakeKing();
    world.StepFrames(1);
    king->isEnraged = true;
    // The first blow of 40 is swallowed by the rage. The second falls in the last wave and counts,
    // 100 - 40 = 60, although the king is still enraged.
    king->Hit(40, false);
    EXPECT_FLOAT_EQ(king->health, 100);
    lastWave = true;
    king->Hit(40, false);
    EXPECT_FLOAT_EQ(king->health, 60);
}

TEST_F(KingTileTest, RageSpinsAfterTheRoarAndCalmsDownIntoSpinningAgain) {
    KingTile* king = MakeKing();
    FakeTarget* unit = AddOpponent({0, 0, 3});
    world.StepFrames(1);
    KingRotator* rotator = king->rotator.Get();
    king->Hit(100, false);
    ASSERT_TRUE(king->IsEnraged());

    // Measured from the hit: at 1.5 s the rage spin has not begun, at 1.7 s it runs, by 3.7 s the
    // unit has been struck, by 6.9 s the spin is over and by 7.2 s the rage flag is down. Changing
    // one step shifts every later check.
    world.StepSeconds(1.5f);
    EXPECT_NE(rotator->RotMode(), KingRotator::RotationMode::RageSpin);
    world.StepSeconds(0.2f);
    EXPECT_EQ(rotator->RotMode(), KingRotator::RotationMode::RageSpin);
    // The unit in front is struck while the spin passes it.
    world.StepSeconds(2.0f);
    EXPECT_FALSE(unit->hits.empty());

    world.StepSeconds(3.2f);  // the spin has run out
    EXPECT_EQ(rotator->RotMode(), KingRotator::RotationMode::Continuous);
    EXPECT_GE(Count("Idle"), 1);
    world.StepSeconds(0.3f);
    EXPECT_FALSE(king->IsEnraged());
    EXPECT_FALSE(rotator->stopRotating);
    EXPECT_GE(Count("StartSpin"), 1);
}

TEST_F(KingTileTest, CalmKingStaysStoppedWhileTheOpponentKingUnitIsAbout) {
    KingTile* king = MakeKing();
    AddOpponent<FakeKingUnit>();
    world.StepFrames(1);
    king->isEnraged = true;
    // Called directly, with the flag set by hand, so the test need not sit through a whole rage.
    // The flag still falls, but with the king unit registered no StartSpin is played.
    king->ChillOut();
    world.StepSeconds(0.3f);
    EXPECT_FALSE(king->IsEnraged());
    EXPECT_EQ(Count("StartSpin"), 0);
}

// Blows fall about 0.3 s and 1.3 s after the siege begins, so the checks at 0.25, 0.35 and 1.35 s
// find zero, one and two hits. The unit at distance 4 gets none because the other stands at
// distance 1.
TEST_F(KingTileTest, BesiegedKingStrikesTheNearestUnitOncePerCycle) {
    KingTile* king = MakeKing();
    FakeTarget* near = AddOpponent({1, 0, 0});
    FakeTarget* far = AddOpponent({4, 0, 0});
    world.StepFrames(1);
    king->SeigeKing();
    EXPECT_TRUE(king->rotator->stopRotating);
    // The blow of a 1 s cycle lands 0.3 s in.
    world.StepSeconds(0.25f);
    EXPECT_TRUE(near->hits.empty());
    world.StepSeconds(0.1f);
    EXPECT_EQ(near->hits, std::vector<float>{7});
    world.StepSeconds(1.0f);
    EXPECT_EQ(near->hits.size(), 2u);
    EXPECT_TRUE(far->hits.empty());
    EXPECT_GE(Count("Attack"), 2);
}

TEST_F(KingTileTest, BesiegedKingWithNoTargetSpinsAgain) {
    KingTile* king = MakeKing();
    world.StepFrames(1);
    king->SeigeKing();
    // With no opponent registered the siege ends by itself within these two frames, and the
    // rotator is released again.
    world.StepFrames(2);
    EXPECT_FALSE(king->isUnderSeige);
    EXPECT_FALSE(king->rotator->stopRotating);
    EXPECT_EQ(Count("StartSpin"), 1);
}

TEST_F(KingTileTest, BesiegedKingStrikesTheOpponentKingUnitWithKingDamage) {
    KingTile* king = MakeKing();
    auto* kingUnit = AddOpponent<FakeKingUnit>({1, 0, 0});
    // Raises the king damage from 30 to 30 * 1.5 = 45. The ordinary damage of 7 would come to
    // 10.5, so the recorded hit also shows which of the two values was used.
    king->IncreaseDamage(0.5f);
    world.StepFrames(1);
    king->SeigeKing();
    world.StepSeconds(0.35f);
    EXPECT_EQ(kingUnit->hits, std::vector<float>{45});
    EXPECT_FLOAT_EQ(king->RageKingDamage(), 45);
}

TEST_F(KingTileTest, SiegeDuringARageSpinLetsTheSpinFinish) {
    KingTile* king = MakeKing();
    // An ordinary opponent is needed for the lost life to start a rage. The siege then begins 2 s
    // in, during the spin, and must not keep the rage from ending by 7 s.
    AddOpponent({0, 0, 50});
    world.StepFrames(1);
    king->Hit(100, false);
    world.StepSeconds(2.0f);  // spinning
    king->SeigeKing();
    world.StepSeconds(5.0f);
    EXPECT_FALSE(king->IsEnraged());
}

TEST_F(KingTileTest, HealthTalentIsAFactorOnTheMaximum) {
    KingBattle::hpMultiplier = [] { return 1.2f; };
    KingTile* king = MakeKing();
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(king->Maxhealth(), 120);
    EXPECT_FLOAT_EQ(king->health, 120);
    king->Hit(60, false);
    // 60 left of this life and two more lives of 120, of 360.
    EXPECT_FLOAT_EQ(king->triggerBar->Fill(), 300.0f / 360.0f);
}

TEST_F(KingTileTest, HealthBuffsAddUpOnTheAuthoredMaximumAndKeepTheGap) {
    KingBattle::hpMultiplier = [] { return 1.2f; };
    KingTile* king = MakeKing();
    world.StepFrames(1);
    king->Hit(20, false);
    // Raises add up in one factor on 120: 120 * 1.5 = 180, then 120 * 2 = 240, where compounding
    // would give 270. Health grows by the same 60 each time, so the 20 points lost before stay
    // lost.
    king->IncreaseMaxHealth(0.5f);
    EXPECT_FLOAT_EQ(king->Maxhealth(), 180);
    EXPECT_FLOAT_EQ(king->health, 160);
    // A second raise adds to the first; neither it nor the talent compounds.
    king->IncreaseMaxHealth(0.5f);
    EXPECT_FLOAT_EQ(king->Maxhealth(), 240);
    EXPECT_FLOAT_EQ(king->health, 220);
    // With the two above this makes 22 raises: 120 * (1 + 22 * 0.5) = 1440.
    for (int i = 0; i < 20; ++i) king->IncreaseMaxHealth(0.5f);
    EXPECT_FLOAT_EQ(king->Maxhealth(), 1440);
    // A life lost with nobody about refills to the raised maximum.
    king->Hit(king->health, false);
    EXPECT_EQ(king->kingLives, 2);
    EXPECT_FLOAT_EQ(king->health, 1440);
}

TEST_F(KingTileTest, AttackBuffsReachEveryKingAttack) {
    KingBattle::attackSpeedMultiplier = [] { return 1.5f; };
    KingTile* king = MakeKing();
    // The attack's own multiplier becomes 1.5 and its bonus is summed with the global one, giving
    // 2. Multiplying the two would give 2.25 and a cycle of about 0.44 s.
    king->IncreaseAttackSpeed(0.5f);
    KingAttack* attack = king->FirstKingAttack();
    ASSERT_NE(attack, nullptr);
    EXPECT_FLOAT_EQ(attack->attackSpeedMultiplier, 1.5f);
    // 1 s over (1.5 + 1.5 - 1).
    EXPECT_FLOAT_EQ(attack->TimeBetweenAttacks(), 0.5f);
}

TEST_F(KingTileTest, LooksBrakeTheKingUnlessEnraged) {
    KingTile* king = MakeKing();
    world.StepFrames(1);
    KingRotator* rotator = king->rotator.Get();
    rotator->maxRotationSpeed = 1;
    king->TriggeredTile();
    EXPECT_FLOAT_EQ(rotator->maxRotationSpeed, 0.75f);
    king->isEnraged = true;
    // Had the enraged king braked as well, the speed would have dropped below the 0.75 left by the
    // first look.
    king->TriggeredTile();
    EXPECT_FLOAT_EQ(rotator->maxRotationSpeed, 0.75f);
}

TEST_F(KingTileTest, BattleStartSetsTheKingSpinning) {
    KingTile* king = MakeKing();
    world.StepFrames(1);
    // Stopped by hand first; otherwise the rotator might already be turning and the check after
    // the event would prove nothing.
    king->rotator->StopRotating();
    KingBattle::onGameStarted.Raise();
    EXPECT_FALSE(king->rotator->stopRotating);
    EXPECT_EQ(Count("StartSpin"), 1);
}

TEST_F(KingTileTest, OpponentKingHidesItsRotatorAndFieldsItsUnit) {
    // Registered before the kings are made, under the name MakeKing puts into kingUnitPrefab,
    // because the opponent king creates its unit from this template.
    world.scene.Templates().Register("Units/TestKing", [](engine::Scene& scene, engine::Node* parent) {
        engine::Node* n = scene.CreateNode("KingUnit", parent);
        n->AddComponent<FakeKingUnit>();
        return n;
    });
    KingTile* player = MakeKing();
    KingTile* opponent = MakeKing(true, false);
    world.StepFrames(1);

    EXPECT_EQ(KingTile::enemyKingTile.Get(), opponent);
    EXPECT_EQ(KingTile::playerKingTile.Get(), player);
    EXPECT_FALSE(opponent->rotator->node()->ActiveSelf());
    EXPECT_FALSE(opponent->anim->ActiveSelf()) << "only the unit shows the opponent king";
    EXPECT_FALSE(opponent->triggerBar->node()->ActiveSelf());
    EXPECT_TRUE(player->anim->ActiveSelf());
    EXPECT_TRUE(player->triggerBar->node()->ActiveSelf());
    auto* unit = dynamic_cast<FakeKingUnit*>(opponent->KingUnit());
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->initBy, opponent);
    EXPECT_EQ(unit->node()->Parent(), opponent->node());
    // The opponent's king tile is fought through its unit, never as a target of its own.
    EXPECT_TRUE(Targetables::enemyTargetables.empty());
    EXPECT_FALSE(opponent->IsOnLand());

    // The landfall reaches the unit with index 0. Whether the unit is on top is asked of the
    // player's tile, and the answer follows the unit's HasJumpedToKing.
    opponent->MakeLandfall();
    EXPECT_EQ(unit->landfalls, std::vector<int>{0});
    EXPECT_FALSE(player->IsOpponentKingUnitOnTop());
    unit->jumped = true;
    EXPECT_TRUE(player->IsOpponentKingUnitOnTop());
}

TEST_F(KingTileTest, OpponentKingWithAnUnknownUnitTemplateSaysSo) {
    kingUnitTemplate = "Units/Nobody";
    KingTile* opponent = MakeKing(true, false);
    // An unknown template leaves the king without a unit and puts the template's name in the log;
    // the king itself is still built.
    EXPECT_EQ(opponent->KingUnit(), nullptr);
    EXPECT_TRUE(world.log.Contains("Units/Nobody"));
}
