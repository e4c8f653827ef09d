/*
 * Follows an enemy boat from launch to removal: what Load puts on deck, which hull it shows, where
 * it lands and when it goes once its crew is dead. Each test makes the boat from its template
 * under the manager's node, sets enemyManager and then calls Load; after that, stepping the world
 * moves it. The boat passes from MoveToCenter to GoOnLand at the shore, and it stays in the shared
 * list enemyBoats until it is removed.
 */
#include <gtest/gtest.h>

#include "OpponentFixture.h"

namespace opponenttest {
namespace {

// Adds Launch, which returns null when the template yields no EnemyBoat, so tests assert on the
// result before they use it.
class EnemyBoatTest : public OpponentFixture {
protected:
    // A boat of `cards` built 13 from the manager (at the origin), facing it, as a launch puts it.
    game::EnemyBoat* Launch(const std::vector<std::string>& cards, int lookedAtTimes = 0) {
        std::vector<CardData> data;
        for (const std::string& n : cards) data.push_back(Card(n));
        engine::Node* node = world.scene.Instantiate(game::kBoatTemplate, manager->node());
        auto* boat = node ? node->GetComponent<game::EnemyBoat>() : nullptr;
        if (!boat) return nullptr;
        // The height is left at 0 here; Load lifts the boat to 2.1, as the first test checks
        // before any step is run.
        node->SetPosition({0, 0, 13});
        boat->enemyManager = manager;
        boat->Load(data, lookedAtTimes);
        return boat;
    }
};

TEST_F(EnemyBoatTest, LoadsItsTileAsTheOpponentsLiftedAndPreCharged) {
    game::EnemyBoat* boat = Launch({"Archers", "Archers"}, 3);
    ASSERT_NE(boat, nullptr);
    game::UnitTile* tile = UnitsOf(boat);
    ASSERT_NE(tile, nullptr);
    EXPECT_FALSE(tile->isPlayerOwned);
    EXPECT_EQ(tile->cards.size(), 2u);
    // Levels count from 0, so the second Archers card brings the tile to level 1.
    EXPECT_EQ(tile->tileLevel, 1);
    // Three of the four points the archers need, one per look of the (stand-in) player king.
    EXPECT_FLOAT_EQ(tile->triggerProgress, 3.0f);
    ASSERT_GT(tile->UnitCount(), 0);
    EXPECT_FLOAT_EQ(boat->node()->Position().y, 2.1f);
    EXPECT_FLOAT_EQ(tile->node()->Position().y, 2.1f + 0.6f);
    // Every unit stands on the small hull's deck: centre (0, 0.5, 0), 2 by 2.
    for (game::UnitController* unit : tile->LiveUnits()) {
        // Taken into the boat's own space, so the deck limits hold whichever way the boat faces.
        const engine::Vec3 local = boat->node()->InverseTransformPoint(unit->node()->Position());
        EXPECT_LE(std::abs(local.x), 1.0f);
        EXPECT_LE(std::abs(local.z), 1.0f);
        EXPECT_FLOAT_EQ(local.y, 0.5f);
    }
    EXPECT_EQ(game::EnemyBoat::enemyBoats.size(), 1u);
}

TEST_F(EnemyBoatTest, SixteenUnitsTakeTheLargeHull) {
    struct Case {
        int units;
        bool large;
    };
    for (const Case c : {Case{15, false}, Case{16, true}}) {
        engine::Node* node = world.scene.Instantiate(game::kBoatTemplate, manager->node());
        auto* boat = node->GetComponent<game::EnemyBoat>();
        auto* tile = world.scene.Instantiate("Tiles/Peasants", node)->GetComponent<game::UnitTile>();
        for (int i = 0; i < c.units; ++i) tile->AddUnit();
        // With a boardTile already set, Load gets no cards and works with the tile that is there,
        // so the unit count must come out unchanged.
        boat->boardTile = tile;
        boat->enemyManager = manager;
        boat->Load({}, 0);
        EXPECT_EQ(tile->UnitCount(), c.units);
        EXPECT_EQ(boat->boatObjLarge->ActiveSelf(), c.large) << c.units;
        EXPECT_EQ(boat->boatObj->ActiveSelf(), !c.large) << c.units;
        world.scene.DestroyNow(boat->node());
    }
}

TEST_F(EnemyBoatTest, LandsAfterPointNineSecondsOfSailing) {
    game::EnemyBoat* boat = Launch({"Archers"});
    ASSERT_NE(boat, nullptr);
    game::UnitTile* tile = UnitsOf(boat);
    int steps = 0;
    // The cap of 200 steps, 4 seconds at 0.02 each, ends the loop if the boat never lands.
    while (boat->moveState == game::EnemyBoat::MoveState::MoveToCenter && steps < 200) {
        world.StepFrames(1);
        ++steps;
    }
    // 4.5 to sail at 5 per second; the step that finds it inside the circle makes landfall.
    EXPECT_NEAR(steps * 0.02f, 0.9f, 0.041f);
    EXPECT_EQ(boat->moveState, game::EnemyBoat::MoveState::GoOnLand);
    const engine::Vec3 at = boat->node()->Position();
    // The boat covers 5 * 0.02 = 0.1 in one step and can pass the landing circle by that much,
    // hence the tolerance of 0.11.
    EXPECT_NEAR(std::hypot(at.x, at.z), 8.5f, 0.11f);
    EXPECT_FLOAT_EQ(at.y, 2.1f);
    // The group rallies on the boat's side of the island.
    EXPECT_NEAR(tile->groupCenter.z, game::UnitTile::kGroupDistance, 1e-4f);
    // At the shore it stays.
    world.StepFrames(20);
    EXPECT_FLOAT_EQ(boat->node()->Position().z, at.z);
}

TEST_F(EnemyBoatTest, RemovedOneSecondAfterItsLastUnitDies) {
    game::EnemyBoat* boat = Launch({"Archers"});
    ASSERT_NE(boat, nullptr);
    world.StepSeconds(1.2f);
    ASSERT_EQ(boat->moveState, game::EnemyBoat::MoveState::GoOnLand);
    // The handle turns false when the boat is destroyed, so it can still be asked at a time when
    // the raw pointer must no longer be used.
    const engine::Handle<game::EnemyBoat> handle(boat);
    KillAll(*UnitsOf(boat));
    // The two waits bracket the delay: the boat is still there after 0.94 seconds and gone after
    // 1.04.
    world.StepSeconds(0.94f);
    EXPECT_TRUE(handle);
    EXPECT_EQ(game::EnemyBoat::enemyBoats.size(), 1u);
    world.StepSeconds(0.1f);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(game::EnemyBoat::enemyBoats.empty());
}

TEST_F(EnemyBoatTest, ABoatWhoseUnitsDieAtSeaGoesWithoutLanding) {
    game::EnemyBoat* boat = Launch({"Archers"});
    ASSERT_NE(boat, nullptr);
    const engine::Handle<game::EnemyBoat> handle(boat);
    game::UnitTile* tile = UnitsOf(boat);
    const engine::Handle<BoardTile> tileHandle(tile);
    world.StepSeconds(0.2f);
    KillAll(*tile);
    // With its crew dead the boat stops where it is, still in MoveToCenter. It must be there 0.5
    // seconds after the deaths and gone after 1.1.
    const float z = boat->node()->Position().z;
    world.StepSeconds(0.5f);
    ASSERT_TRUE(handle);
    EXPECT_FLOAT_EQ(boat->node()->Position().z, z);
    EXPECT_EQ(boat->moveState, game::EnemyBoat::MoveState::MoveToCenter);
    world.StepSeconds(0.6f);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(tileHandle);  // the tile went with its boat
}

TEST_F(EnemyBoatTest, TheKingsBoatLosesItsTileAtOnceWhenTheKingDiesAndGoesASecondLater) {
    engine::Node* node = world.scene.Instantiate(game::kBoatTemplate, manager->node());
    auto* boat = node->GetComponent<game::EnemyBoat>();
    engine::Node* kingNode = world.scene.CreateNode("King", node);
    auto* king = kingNode->AddComponent<game::KingTile>();
    king->kingUnitPrefab = "Units/KingWarden";
    // The king's tile is a child of the boat and is handed over ready made, so Load is called with
    // an empty card list.
    boat->boardTile = king;
    boat->enemyManager = manager;
    node->SetPosition({0, 0, 13});
    boat->Load({}, 0);
    EXPECT_FALSE(king->isPlayerOwned);
    const engine::Handle<game::EnemyBoat> handle(boat);
    // Tile and boat get a handle each because they go at different times: the tile within one
    // frame of the kill, the boat about a second later.
    const engine::Handle<engine::Node> tile(kingNode);
    world.StepSeconds(0.2f);
    king->KillUnit();
    world.StepFrames(1);
    EXPECT_FALSE(tile);
    EXPECT_TRUE(handle);
    // Together with the frame above this makes 0.02 + 0.96 = 0.98 seconds, just short of the
    // delay; the next 0.06 brings it to 1.04.
    world.StepSeconds(0.96f);
    EXPECT_TRUE(handle);
    world.StepSeconds(0.06f);
    EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace opponenttest
