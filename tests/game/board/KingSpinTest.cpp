// The king spinning over a built board: the physics cone, the cells' volumes, the tiles' trigger
// progress and the king's braking working together.
#include <cmath>

#include "BoardFixture.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrismCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/board/KingSightCone.h"

using namespace boardtest;
using game::KingRotator;

namespace {

class KingSpinTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        grid->Init();
        ASSERT_NE(King(), nullptr);
        rotator = King()->rotator;
        game::KingBattle::onGameStarted.Raise();
    }
    // Runs physics steps until `done` holds; false when it did not within `limit` steps.
    template <typename Done>
    bool SpinUntil(Done done, int limit = 20000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            world.StepFrames(1);
        }
        return done();
    }

    KingRotator* rotator = nullptr;
};

}  // namespace

TEST_F(KingSpinTest, ThreePointTileFiresEveryThirdPassAndHundredPointTileAtTheHundredthLook) {
    ASSERT_TRUE(Cell(1)->AddCard(Card("Archers")));
    ASSERT_TRUE(Cell(12)->AddCard(Card("Watchtower")));
    auto* archers = TileOn<LookTile>(1);
    auto* tower = TileOn<LookTile>(12);
    ASSERT_NE(archers, nullptr);
    ASSERT_NE(tower, nullptr);
    ASSERT_EQ(tower->triggerPointsRequired, 100);

    ASSERT_TRUE(SpinUntil([&] { return tower->looks == 99; }));
    EXPECT_TRUE(tower->fires.empty()) << "99 / 100 is not above 0.99";
    // One look per pass of the cone, and each ended by the cone leaving.
    // The turn that brings the 99th look may not have passed 360 yet.
    EXPECT_NEAR(rotator->Rotations(), 99, 1);
    EXPECT_GE(archers->looks, 99);
    std::vector<int> third;
    for (int look = 3; look <= archers->looks; look += 3) third.push_back(look);
    EXPECT_EQ(archers->fires, third);

    ASSERT_TRUE(SpinUntil([&] { return tower->looks == 100; }));
    EXPECT_EQ(tower->fires, (std::vector<int>{100}));
    EXPECT_FLOAT_EQ(tower->triggerProgress, 0);
    EXPECT_LE(tower->stops, tower->looks);
    EXPECT_GE(tower->stops, tower->looks - 1);
    // Empty cells are looked at too, but only tiles that act brake the king.
    EXPECT_EQ(King()->looksSeen, archers->looks + tower->looks);
}

TEST_F(KingSpinTest, EveryLookBrakesTheKingByAQuarterDownToOnePercent) {
    King()->baseAccelerationSpeed = 0;
    rotator->OnLevelUpKing();
    rotator->maxRotationSpeed = 1;
    for (int cell : {1, 2, 3, 4, 5}) ASSERT_TRUE(Cell(cell)->AddCard(Card("Archers")));

    // Each look at a placed tile takes a quarter of full speed.
    float last = rotator->maxRotationSpeed;
    int seen = 0;
    for (int step = 0; step < 2000 && seen < 6; ++step) {
        world.StepFrames(1);
        if (King()->looksSeen == seen) continue;
        ASSERT_EQ(King()->looksSeen, seen + 1) << "one look per physics step at most here";
        EXPECT_FLOAT_EQ(rotator->maxRotationSpeed, std::min(last, 1.0f) - 0.25f);
        last = rotator->maxRotationSpeed;
        ++seen;
    }
    ASSERT_EQ(seen, 6);
    // Far below zero now, the king still creeps at 1 % of its speed.
    const float before = rotator->rotation;
    world.StepFrames(10);
    EXPECT_NEAR(rotator->rotation - before, 10 * 900 * 0.02f * 0.01f, 1e-3f);
}

TEST_F(KingSpinTest, SpeedsFollowTheKingsLevelAndTheSpinTalentAndTurnOnlyWhilePlaying) {
    EXPECT_FLOAT_EQ(rotator->rotateSpeed, 900);
    EXPECT_FLOAT_EQ(rotator->accelerationSpeed, 1000);
    King()->tileLevel = 2;
    game::BoardTalents::source = [] { return game::BoardTalents{1.5f, 0}; };
    rotator->OnLevelUpKing();
    EXPECT_FLOAT_EQ(rotator->rotateSpeed, 930);
    EXPECT_FLOAT_EQ(rotator->rotationSpeedMultiplier, 1.5f);

    bool playing = false;
    game::KingBattle::isPlaying = [&] { return playing; };
    world.StepFrames(5);
    EXPECT_EQ(rotator->rotation, 0);
    playing = true;
    world.StepFrames(1);
    EXPECT_NEAR(rotator->rotation, 1.5f * 930 * 0.02f, 1e-3f);
}

TEST_F(KingSpinTest, ARageEndsByCalmingTheKing) {
    rotator->RageSpin(0.1f);
    world.StepFrames(6);
    EXPECT_EQ(King()->chillOuts, 1);
    EXPECT_EQ(rotator->RotMode(), KingRotator::RotationMode::Continuous);
    EXPECT_TRUE(rotator->stopRotating);
}

TEST_F(KingSpinTest, AnIncrementSwingsAlongTheCurveAndEndsWithAWobble) {
    rotator->rotationMode = KingRotator::RotationMode::Increments;
    rotator->rotateSpeed = 10;
    world.StepFrames(1);  // the first step: from -29.8 to 30.2 degrees over 0.35 s
    ASSERT_EQ(rotator->incrementCount, 1);
    world.StepSeconds(0.2f);
    const float midway = rotator->node()->Rotation().EulerAngles().y;
    EXPECT_TRUE(midway > 300 || midway < 30.2f) << midway;
    EXPECT_TRUE(framework::Feedback::Recording().Scales().empty());
    world.StepSeconds(0.2f);
    EXPECT_NEAR(rotator->node()->Rotation().EulerAngles().y, 30.2f, 0.05f);
    const auto& wobbles = framework::Feedback::Recording().Scales();
    ASSERT_EQ(wobbles.size(), 1u);
    EXPECT_EQ(wobbles[0].target, King()->node()->FindChild("Model"));
    EXPECT_FLOAT_EQ(wobbles[0].duration, 0.6f);
    EXPECT_TRUE(wobbles[0].offsetYAxis);
}

TEST_F(KingSpinTest, OnlyTheConeMeetsTheCells) {
    // A sphere of the player's side resting on a cell is no look; the cone's is.
    ASSERT_TRUE(Cell(2)->AddCard(Card("Archers")));
    engine::Node* unit = world.scene.CreateNode("Unit");
    unit->SetLayer(engine::LayerMask::NameToLayer("PlayerTrigger"));
    unit->SetPosition(Cell(2)->node()->Position());
    unit->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    rotator->StopRotating();
    world.StepFrames(5);
    EXPECT_EQ(TileOn<LookTile>(2)->looks, 0);
    // The cone's volume and its visible wedge were built before the first frame.
    const auto* cone = rotator->node()->GetComponent<game::KingSightCone>();
    ASSERT_NE(cone->meshFilter.Get(), nullptr);
    EXPECT_EQ(cone->meshFilter->mesh, cone->coneM);
    EXPECT_EQ(cone->coneM->VertexCount(), 4);
    EXPECT_TRUE(cone->meshCollider->Shape().IsValid());
    rotator->StartRotating();
    ASSERT_TRUE(SpinUntil([&] { return rotator->Rotations() >= 2; }));
    EXPECT_GE(TileOn<LookTile>(2)->looks, 2);
}

TEST_F(KingSpinTest, WhileTheOpponentKingStandsOnTheKingLooksNeitherStartNorStop) {
    ASSERT_TRUE(Cell(1)->AddCard(Card("Archers")));
    auto* archers = TileOn<LookTile>(1);
    ASSERT_TRUE(
        SpinUntil([&] { return archers->looks == 1 && Cell(1)->MeshColor() == Cell(1)->lookedAtColor; }));
    King()->opponentOnTop = true;
    ASSERT_TRUE(SpinUntil([&] { return rotator->Rotations() >= 3; }));
    EXPECT_EQ(archers->looks, 1);
    EXPECT_EQ(archers->stops, 0);
    // The cell stays in its looked-at state until an exit after the leap has ended.
    EXPECT_EQ(Cell(1)->MeshColor(), Cell(1)->lookedAtColor);
    King()->opponentOnTop = false;
    ASSERT_TRUE(SpinUntil([&] { return archers->stops == 1; }));
    EXPECT_EQ(Cell(1)->MeshColor(), Cell(1)->clear);
}
