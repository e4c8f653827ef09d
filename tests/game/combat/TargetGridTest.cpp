// The grid behind the target queries must answer exactly what a walk of the list answers: the
// same nearest target (ties to the earlier entry), the same draw among those in range, the same
// king rule, while targets move, change parents, die and leave the lists between queries.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "game/combat/FakeTarget.h"
#include "game/combat/ITargetable.h"
#include "game/combat/Targetables.h"
#include "support/TestWorld.h"

using engine::Vec3;
using game::ITargetable;
using game::Targetables;
using testing_support::FakeTarget;

namespace {

class TargetGridTest : public ::testing::TestWithParam<uint32_t> {
protected:
    void SetUp() override {
        Targetables::Clear();
        Targetables::useGrid = true;
        rng.seed(GetParam());
    }
    void TearDown() override {
        Targetables::useGrid = true;
        Targetables::Clear();
    }

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    // Half the positions on a coarse lattice so that equal distances (ties) are common.
    Vec3 RandomPoint() {
        if (Pick(2) == 0) return {static_cast<float>(Pick(21) - 10), 0, static_cast<float>(Pick(21) - 10)};
        return {Uniform(-15, 15), Uniform(0, 2), Uniform(-15, 15)};
    }

    // Targets of both sides, some in moving groups (under a tile node), some afloat, a few kings.
    void Populate(int count) {
        for (int g = 0; g < 8; ++g) {
            engine::Node* tile = world.scene.CreateNode("Tile");
            tile->SetPosition(RandomPoint());
            tiles.push_back(tile);
        }
        for (int i = 0; i < count; ++i) {
            engine::Node* parent = Pick(3) == 0 ? tiles[static_cast<size_t>(Pick(8))] : nullptr;
            engine::Node* node = world.scene.CreateNode("Target", parent);
            node->SetPosition(RandomPoint());
            auto* t = node->AddComponent<FakeTarget>();
            t->playerOwned = Pick(2) == 0;
            t->onLand = Pick(5) != 0;
            t->king = t->playerOwned && Pick(100) == 0;
            targets.push_back(t);
            Targetables::AddTargetable(t);
        }
    }

    // Every query both ways, with the random draws seeded alike.
    void ExpectSameAnswers(const std::string& when) {
        for (int q = 0; q < 40; ++q) {
            const Vec3 from = q % 10 == 0 ? Vec3{Uniform(-40, 40), 0, Uniform(-40, 40)} : RandomPoint();
            const bool side = Pick(2) == 0, land = Pick(2) == 0, king = Pick(2) == 0;
            const float range = Uniform(0, 8);
            const uint64_t seed = rng();
            ITargetable* answers[2][2];
            for (int useGrid = 0; useGrid < 2; ++useGrid) {
                Targetables::useGrid = useGrid == 1;
                answers[useGrid][0] = Targetables::GetClosestTargetable(side, land, from, king);
                engine::Random::Seed(seed);
                answers[useGrid][1] = Targetables::GetRandomTargetableInRange(side, land, from, range, king);
            }
            EXPECT_EQ(answers[1][0], answers[0][0]) << when << ": nearest, query " << q;
            EXPECT_EQ(answers[1][1], answers[0][1]) << when << ": in range " << range << ", query " << q;
        }
    }

    std::mt19937 rng;
    TestWorld world;
    std::vector<engine::Node*> tiles;
    std::vector<FakeTarget*> targets;
};

}  // namespace

TEST_P(TargetGridTest, AnswersAsTheWalkOfTheListThroughMovesDeathsAndRemovals) {
    Populate(400);
    ExpectSameAnswers("as placed");

    // Moves between queries, each query seeing the moves before it.
    for (int round = 0; round < 6; ++round) {
        for (int m = 0; m < 30; ++m) {
            FakeTarget* t = targets[static_cast<size_t>(Pick(static_cast<int>(targets.size())))];
            if (t->IsDestroyed()) continue;
            switch (Pick(4)) {
                case 0:
                    t->node()->SetPosition(t->node()->Position() + Vec3{Uniform(-3, 3), 0, Uniform(-3, 3)});
                    break;
                case 1:
                    t->node()->SetPosition({Uniform(-60, 60), 0, Uniform(-60, 60)});  // far off the grid
                    break;
                case 2:
                    t->node()->SetParent(Pick(2) ? tiles[static_cast<size_t>(Pick(8))] : nullptr);
                    break;
                default:
                    t->onLand = !t->onLand;
                    break;
            }
        }
        for (engine::Node* tile : tiles)
            tile->SetLocalPosition(tile->LocalPosition() + Vec3{Uniform(-2, 2), 0, Uniform(-2, 2)});
        ExpectSameAnswers("after moves, round " + std::to_string(round));
    }

    // Deaths not yet cleaned up, removals, and the clean-up.
    for (int d = 0; d < 60; ++d) {
        FakeTarget* t = targets[static_cast<size_t>(Pick(static_cast<int>(targets.size())))];
        if (t->IsDestroyed()) continue;
        if (Pick(2) == 0)
            world.scene.Destroy(t->node());
        else
            Targetables::RemoveTargetable(t);
    }
    ExpectSameAnswers("after deaths and removals");
    Targetables::CleanupAll();
    ExpectSameAnswers("after the clean-up");
}

INSTANTIATE_TEST_SUITE_P(Layouts, TargetGridTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));
