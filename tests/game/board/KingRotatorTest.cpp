#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quat.h"
#include "engine/scene/Node.h"
#include "framework/services/Recordings.h"
#include "game/board/KingRotator.h"
#include "game/board/KingSightCone.h"
#include "game/combat/ITargetable.h"
#include "game/combat/Targetables.h"
#include "support/TestWorld.h"

using namespace game;
using engine::Vec3;
using Mode = KingRotator::RotationMode;

namespace {

constexpr float kDt = 0.02f;

// An opponent on the field: ordinary units stand in groups, the king unit alone.
class FakeTarget : public engine::Component, public ITargetable {
public:
    explicit FakeTarget(bool kingUnit) : kingUnit_(kingUnit) {}
    bool IsTargetable() const override { return true; }
    bool IsOnLand() const override { return true; }
    bool IsKing() const override { return false; }
    engine::Node* transform() const override { return node(); }
    bool IsPlayerOwned() const override { return false; }
    void Hit(float damage, bool) override { hits.push_back(damage); }
    bool IsTargetableGroup() const override { return !kingUnit_; }
    float TargetableSize() const override { return 0.5f; }
    void TargetableGroup(std::vector<ITargetable*>& out) override { out.assign(1, this); }

    std::vector<float> hits;

private:
    bool kingUnit_;
};

class KingRotatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        framework::ClearRecordings();
        Targetables::Clear();
        rotator = world.scene.CreateNode("Rotator")->AddComponent<KingRotator>();
    }
    void TearDown() override { Targetables::Clear(); }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) rotator->Spin(kDt);
    }
    FakeTarget* PlaceTarget(bool kingUnit, Vec3 at) {
        engine::Node* n = world.scene.CreateNode("Target");
        n->SetLocalPosition(at);
        auto* t = n->AddComponent<FakeTarget>(kingUnit);
        Targetables::AddTargetable(t);
        return t;
    }

    TestWorld world;
    KingRotator* rotator = nullptr;
};

}  // namespace

TEST_F(KingRotatorTest, ASlowedKingStillTurnsAtOnePercent) {
    rotator->accelerationSpeed = 0;
    rotator->maxRotationSpeed = 0;
    Steps(1);
    EXPECT_FLOAT_EQ(rotator->rotation, 10 * kDt * 0.01f);
    rotator->maxRotationSpeed = -3;  // deep below the floor after many looks
    Steps(1);
    EXPECT_FLOAT_EQ(rotator->rotation, 2 * 10 * kDt * 0.01f);
}

TEST_F(KingRotatorTest, EachLookCostsAQuarterOfFullSpeed) {
    struct Case {
        float start;
        int looks;
        float left;
    } cases[] = {
        {1.0f, 3, 0.25f},  {1.0f, 4, 0.0f},
        {1.0f, 5, -0.25f},  // kept below zero: acceleration must bring it back above 0.01 first
        {2.5f, 1, 0.75f},   // a factor grown above 1 is first cut to 1
        {0.5f, 1, 0.25f},
    };
    for (const Case& c : cases) {
        rotator->maxRotationSpeed = c.start;
        for (int i = 0; i < c.looks; ++i) rotator->ReduceMaxSpeed();
        EXPECT_FLOAT_EQ(rotator->maxRotationSpeed, c.left) << c.start << " after " << c.looks;
    }
}

TEST_F(KingRotatorTest, AcceleratesBackAndCountsTurnsOnlyPast360) {
    rotator->rotateSpeed = 100;
    rotator->accelerationSpeed = 1;
    rotator->maxRotationSpeed = -0.25f;
    // Below the floor the king turns at 1 % until acceleration lifts the factor past 0.01.
    Steps(13);
    EXPECT_NEAR(rotator->maxRotationSpeed, 0.01f, 1e-5f);
    EXPECT_NEAR(rotator->rotation, 13 * 100 * kDt * 0.01f, 1e-4f);

    rotator->maxRotationSpeed = 1;
    rotator->rotation = 358;
    Steps(1);  // exactly 360 is no full turn yet
    EXPECT_FLOAT_EQ(rotator->rotation, 360);
    EXPECT_EQ(rotator->Rotations(), 0);
    Steps(1);
    EXPECT_EQ(rotator->Rotations(), 1);
    EXPECT_NEAR(rotator->rotation, 2, 1e-3f);
    // The factor keeps growing above 1 while undisturbed, but the turn speed does not.
    EXPECT_GT(rotator->maxRotationSpeed, 1);
}

TEST_F(KingRotatorTest, StoppedKingDoesNotTurn) {
    rotator->maxRotationSpeed = 1;
    rotator->StopRotating();
    Steps(10);
    EXPECT_EQ(rotator->rotation, 0);
    rotator->StartRotating();
    Steps(1);
    EXPECT_GT(rotator->rotation, 0);
}

TEST_F(KingRotatorTest, RageSpinOfFiveSecondsTurnsAbout3000DegreesAndEndsStopped) {
    rotator->maxRotationSpeed = 0.8f;
    rotator->rotations = 2;
    rotator->RageSpin(5);
    EXPECT_EQ(rotator->RotMode(), Mode::RageSpin);
    EXPECT_EQ(framework::Sounds::Recording().Count("Enrage"), 1);

    // The first second at full rage speed.
    Steps(50);
    EXPECT_NEAR(rotator->rotation, 1000, 0.5f);
    float total = rotator->rotation;
    while (rotator->RotMode() == Mode::RageSpin) {
        const float before = rotator->rotation;
        Steps(1);
        if (rotator->RotMode() == Mode::RageSpin)
            total = rotator->rotation;
        else
            total += std::fmod(rotator->rotation - std::fmod(before, 360.0f) + 360.0f, 360.0f);
    }
    EXPECT_NEAR(total, 3000, 30);
    // The end: back to the continuous mode, stopped, from the slowest speed, no turns added.
    EXPECT_TRUE(rotator->stopRotating);
    EXPECT_FLOAT_EQ(rotator->maxRotationSpeed, 0);
    EXPECT_EQ(rotator->Rotations(), 2);
    EXPECT_GE(rotator->rotation, 0);
    EXPECT_LT(rotator->rotation, 360);
}

TEST_F(KingRotatorTest, RageStrikeHitsOrdinaryUnitsEveryStepAndTheKingUnitOncePer45Degrees) {
    // Yaw 0 faces +z: one unit straight ahead, one behind, one off to the side, the king unit ahead.
    FakeTarget* ahead = PlaceTarget(false, {0, 0, 3});
    FakeTarget* behind = PlaceTarget(false, {0, 0, -3});
    FakeTarget* aside = PlaceTarget(false, {3, 0, 3});
    FakeTarget* kingUnit = PlaceTarget(true, {0, 0, 4});
    rotator->RageSpin(100);
    // At full rage speed a step turns 20 degrees; start each step so that it ends facing `yaw`.
    auto strikeAt = [&](float yaw) {
        rotator->rotation = yaw - 1000 * kDt;
        Steps(1);
    };
    for (int i = 0; i < 3; ++i) strikeAt(0);
    EXPECT_EQ(ahead->hits, (std::vector<float>{1000, 1000, 1000}));
    EXPECT_TRUE(behind->hits.empty());
    EXPECT_TRUE(aside->hits.empty());
    // Three steps in front, struck once; the blow is the king's (no king here: nothing dealt).
    EXPECT_EQ(kingUnit->hits, (std::vector<float>{0}));
    strikeAt(30);   // out of the front
    strikeAt(360);  // a full turn on: in front again and more than 45 degrees past the last blow
    EXPECT_EQ(kingUnit->hits.size(), 2u);
    strikeAt(361);
    EXPECT_EQ(kingUnit->hits.size(), 2u);
    rotator->RageSpin(100);  // a new rage forgets the last blow
    strikeAt(361);
    EXPECT_EQ(kingUnit->hits.size(), 3u);
}

TEST_F(KingRotatorTest, RampageSpinsAsARageSpinKeepingTheLastBlow) {
    rotator->lastHitKingRotation = 123;
    rotator->Rampage(2);
    EXPECT_EQ(rotator->RotMode(), Mode::RageSpin);
    EXPECT_EQ(rotator->lastHitKingRotation, 123);
    EXPECT_EQ(rotator->rageTime, 2);
}

TEST_F(KingRotatorTest, RampageModeSlowsAsTheSquareOfTheTimeLeft) {
    rotator->rotationMode = Mode::Rampage;
    rotator->rageTime = 2;
    Steps(1);  // 1.98 s left: full speed
    EXPECT_NEAR(rotator->rotation, 1720 * kDt, 1e-3f);
    rotator->rageTime = 0.5f + kDt;
    rotator->rotation = 0;
    Steps(1);  // 0.5 s left: a quarter
    EXPECT_NEAR(rotator->rotation, 0.25f * 1720 * kDt, 1e-3f);
    rotator->rageTime = kDt;
    Steps(1);
    EXPECT_EQ(rotator->RotMode(), Mode::Continuous);
    EXPECT_TRUE(rotator->stopRotating);
}

TEST_F(KingRotatorTest, IncrementsStepEvery60DegreesAndWrapAfterSix) {
    rotator->rotationMode = Mode::Increments;
    rotator->rotateSpeed = 60;  // a step a second
    Steps(1);
    EXPECT_EQ(rotator->incrementCount, 1);
    int steps = 1;
    while (rotator->incrementCount != 2 && steps < 1000) {
        Steps(1);
        ++steps;
    }
    EXPECT_NEAR(steps * kDt, 1.0f, 2 * kDt);
    while (rotator->incrementCount != 6 && steps < 1000) {
        Steps(1);
        ++steps;
    }
    while (rotator->incrementCount == 6 && steps < 1000) {
        Steps(1);
        ++steps;
    }
    // After the sixth step the turn starts over at 0.
    EXPECT_EQ(rotator->incrementCount, 1);
    EXPECT_LT(rotator->rotation, 60);
}

TEST(KingSightCone, MeshesAreBuiltAsAWedge) {
    engine::Mesh trigger;
    KingSightCone::BuildTriggerMesh(trigger, 30, 0.5f, 2, 10);
    ASSERT_EQ(trigger.vertices.size(), 8u);
    EXPECT_EQ(trigger.indices, (std::vector<uint32_t>{0, 1, 2, 2, 1, 3, 5, 4, 6, 5, 6, 7}));
    EXPECT_NEAR(trigger.vertices[3].x, 0.5f * 10 + 0.5f, 1e-4f);  // sin 30 = 0.5
    EXPECT_NEAR(trigger.vertices[3].y, 2, 1e-6f);
    EXPECT_NEAR(trigger.vertices[3].z, std::sqrt(3.0f) / 2 * 10, 1e-4f);
    EXPECT_NEAR(trigger.vertices[6].x, -5.5f, 1e-4f);

    // The volume spanned is the wedge itself: the king's end 1 wide, the far end 11 wide.
    const engine::PrismShape shape = KingSightCone::TriggerShape(trigger);
    ASSERT_TRUE(shape.IsValid());
    EXPECT_EQ(shape.outline.size(), 4u);
    EXPECT_FLOAT_EQ(shape.bottom, 0);
    EXPECT_FLOAT_EQ(shape.top, 2);

    engine::Mesh visible;
    KingSightCone::BuildVisibleMesh(visible, 30, 0.5f, 10);
    ASSERT_EQ(visible.vertices.size(), 4u);
    EXPECT_EQ(visible.indices, (std::vector<uint32_t>{1, 0, 2, 1, 2, 3}));
    EXPECT_EQ(visible.uv.size(), 4u);
    EXPECT_EQ(visible.vertices[1], trigger.vertices[2]);
}
