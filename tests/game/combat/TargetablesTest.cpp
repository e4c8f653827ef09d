/*
 * Fixes the rules by which an attacker gets a target from two static lists, one for each side:
 * nearest or random within range, with a preference for land and a special rule for kings. Tests
 * register fake targets through the fixture, then query with the attacker's side, which searches
 * the opposing list. Answers are mostly compared by name, so failures read well. The lists outlive
 * a single test, so the fixture empties them before and after. A destroyed target leaves an entry
 * that resolves to null until the clean-up drops it.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "game/combat/FakeTarget.h"
#include "game/combat/IKingUnit.h"
#include "game/combat/ITargetable.h"
#include "game/combat/Targetables.h"
#include "support/TestWorld.h"

using engine::Vec3;
using game::ITargetable;
using game::Targetables;

namespace {

using testing_support::FakeTarget;

class TargetablesTest : public ::testing::Test {
protected:
    void SetUp() override { Targetables::Clear(); }
    // Runs before the fixture's members are destroyed, so the static lists are empty by the time
    // the world and its targets go.
    void TearDown() override { Targetables::Clear(); }

    // Makes and registers a target; playerOwned picks the list it joins.
    FakeTarget* Add(const std::string& name, Vec3 position, bool playerOwned, bool onLand = true,
                    bool king = false) {
        engine::Node* node = world.scene.CreateNode(name);
        node->SetPosition(position);
        auto* target = node->AddComponent<FakeTarget>();
        // The fields must be set before registration: AddTargetable reads the side and the king
        // flag to choose a list or turn the target away, and a later change does not move the
        // entry.
        target->playerOwned = playerOwned;
        target->onLand = onLand;
        target->king = king;
        byName[target] = name;
        Targetables::AddTargetable(target);
        return target;
    }
    // Null gives "none" and a target that did not come from Add gives "?", so both show up as
    // plain text in a failed comparison.
    std::string NameOf(ITargetable* target) {
        if (!target) return "none";
        auto it = byName.find(target);
        return it == byName.end() ? "?" : it->second;
    }

    TestWorld world;
    // The keys are compared but not dereferenced, so names of destroyed targets can stay here.
    std::map<ITargetable*, std::string> byName;
};

}  // namespace

TEST_F(TargetablesTest, NearestFollowsLandAndKingRulesAndKeepsTheFirstOfEqualDistances) {
    // The player's side as the opponent's attackers see it; the king is registered last so that
    // it wins over entries already found.
    Add("A", {1, 0, 0}, true);
    Add("B", {-1, 0, 0}, true);  // as near as A, registered after it
    Add("boat", {0.5f, 0, 0}, true, false);
    // Placed farthest away, so when it wins it cannot be because of its distance.
    Add("king", {9, 0, 0}, true, true, true);

    struct Case {
        bool requireOnLand;
        bool canTargetKing;
        const char* expected;
    };
    // With the king barred, the boat at 0.5 wins until land is required; that leaves A and B tied
    // at 1, and A was registered first.
    const Case cases[] = {
        {false, false, "boat"},
        {true, false, "A"},
        {false, true, "king"},
        {true, true, "king"},
    };
    for (const Case& c : cases) {
        ITargetable* found =
            Targetables::GetClosestTargetable(false, c.requireOnLand, {0, 0, 0}, c.canTargetKing);
        EXPECT_EQ(NameOf(found), c.expected)
            << "requireOnLand " << c.requireOnLand << " canTargetKing " << c.canTargetKing;
    }
}

TEST_F(TargetablesTest, NearestSearchesTheOtherSidesList) {
    Add("mine", {0.1f, 0, 0}, true);
    Add("theirs", {5, 0, 0}, false);
    // The first argument is the attacker's side, true for the player. In both queries the
    // attacker's own target is the nearer one (0.1 against 5, then 1 against 3.9), so searching
    // the wrong list would show.
    EXPECT_EQ(NameOf(Targetables::GetClosestTargetable(true, false, {0, 0, 0}, false)), "theirs");
    EXPECT_EQ(NameOf(Targetables::GetClosestTargetable(false, false, {4, 0, 0}, false)), "mine");
}

TEST_F(TargetablesTest, NearestFallsBackToTargetsAfloatWhenNoneStandsOnLand) {
    EXPECT_EQ(Targetables::GetClosestTargetable(true, true, {0, 0, 0}, false), nullptr);
    Add("far boat", {6, 0, 0}, false, false);
    Add("near boat", {0, 0, 3}, false, false);
    // Land is a preference and not a filter: with nobody ashore the boats are ranked by distance,
    // 3 before 6, although the farther one was registered first.
    EXPECT_EQ(NameOf(Targetables::GetClosestTargetable(true, true, {0, 0, 0}, false)), "near boat");
}

TEST_F(TargetablesTest, NearestMeasuresIn3D) {
    Add("high", {1, 5, 0}, false);
    Add("low", {3, 0, 0}, false);
    // "high" is sqrt(1 + 25) = 5.1 away and "low" is 3. Measured on the ground plane alone, "high"
    // would win at 1.
    EXPECT_EQ(NameOf(Targetables::GetClosestTargetable(true, false, {0, 0, 0}, false)), "low");
}

TEST_F(TargetablesTest, KingIsSkippedUnlessTheAttackerMayTakeIt) {
    Add("king", {0, 0, 0}, true, true, true);
    // The king stands right on the attacker, so what excludes it from both queries is the rule and
    // not the range.
    EXPECT_EQ(Targetables::GetClosestTargetable(false, false, {0, 0, 0}, false), nullptr);
    EXPECT_EQ(Targetables::GetRandomTargetableInRange(false, false, {0, 0, 0}, 10, false), nullptr);
    // A king the attacker may take is chosen whatever its distance.
    EXPECT_EQ(NameOf(Targetables::GetRandomTargetableInRange(false, false, {50, 0, 0}, 1, true)), "king");
}

TEST_F(TargetablesTest, RandomInRangeCountsTheEdgeAndDrawsOnlyAmongThoseInRange) {
    // Exactly at the range of 2, which counts as inside; "outside" is just 0.01 further. The boat
    // is 1 away but is passed over because land is required and others stand on it.
    Add("edge", {2, 0, 0}, false);
    Add("inside", {0, 0, 1}, false);
    Add("outside", {2.01f, 0, 0}, false);
    Add("boat", {0, 0, -1}, false, false);
    std::map<std::string, int> seen;
    for (int i = 0; i < 200; ++i)
        seen[NameOf(Targetables::GetRandomTargetableInRange(true, true, {0, 0, 0}, 2, false))]++;
    EXPECT_GT(seen["edge"], 0);
    EXPECT_GT(seen["inside"], 0);
    // A draw of "outside", "boat" or nothing would make this sum fall short of 200.
    EXPECT_EQ(seen["edge"] + seen["inside"], 200);

    EXPECT_EQ(Targetables::GetRandomTargetableInRange(true, true, {10, 0, 10}, 2, false), nullptr);
}

TEST_F(TargetablesTest, RandomInRangeReplaysWithTheSameSeed) {
    // All five lie within 0.4 of the attacker and the range is 5, so the candidates stay the same
    // and the sequence depends on the generator alone.
    for (int i = 0; i < 5; ++i) Add("t" + std::to_string(i), {static_cast<float>(i) * 0.1f, 0, 0}, false);
    std::vector<ITargetable*> first;
    engine::Random::Seed(99);
    for (int i = 0; i < 20; ++i)
        first.push_back(Targetables::GetRandomTargetableInRange(true, false, {}, 5, false));
    engine::Random::Seed(99);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Targetables::GetRandomTargetableInRange(true, false, {}, 5, false),
                  first[static_cast<size_t>(i)]);
}

TEST_F(TargetablesTest, RegistrationKeepsOrderAndLeavesTheOpponentKingTileOut) {
    FakeTarget* unit = Add("unit", {}, false);
    Add("opponent king tile", {}, false, false, true);
    // Still one entry, because the opponent's king was turned away on registration. The player's
    // king, further down, does join its list.
    ASSERT_EQ(Targetables::enemyTargetables.size(), 1u);
    EXPECT_EQ(Targetables::enemyTargetables[0].Get(), unit);

    // No duplicate check; removal takes the first occurrence only.
    Targetables::AddTargetable(unit);
    // The unit now has two entries, so the first removal leaves one and the second empties the
    // list.
    Targetables::RemoveTargetable(unit);
    EXPECT_EQ(Targetables::enemyTargetables.size(), 1u);
    Targetables::RemoveTargetable(unit);
    EXPECT_TRUE(Targetables::enemyTargetables.empty());

    FakeTarget* king = Add("player king", {}, true, true, true);
    ASSERT_EQ(Targetables::playerTargetables.size(), 1u);
    Targetables::RemoveTargetable(king);
    EXPECT_TRUE(Targetables::playerTargetables.empty());
}

TEST_F(TargetablesTest, RemovalFindsATargetThatNoLongerKnowsItsSide) {
    // A unit asked after its tile is gone answers "not the player's"; its entry must go all the same.
    FakeTarget* unit = Add("unit", {}, true);
    Add("other", {}, true);
    // Flipped after registration, so the entry sits in the player's list while the unit claims the
    // other side. A removal that searched just the claimed side would miss it.
    unit->playerOwned = false;
    Targetables::RemoveTargetable(unit);
    ASSERT_EQ(Targetables::playerTargetables.size(), 1u);
    EXPECT_EQ(NameOf(Targetables::playerTargetables[0].Get()), "other");
    EXPECT_TRUE(Targetables::enemyTargetables.empty());
}

TEST_F(TargetablesTest, DestroyedEntriesAreNeverChosenAndCleanupRemovesThem) {
    FakeTarget* gone = Add("gone", {0.1f, 0, 0}, false);
    Add("kept", {3, 0, 0}, false);
    Add("mine", {}, true);
    gone->lifetime()->alive = false;  // destroyed without leaving the list

    EXPECT_EQ(NameOf(Targetables::GetClosestTargetable(true, false, {}, false)), "kept");
    // The only target within 1 was the destroyed one, so the draw finds nobody.
    EXPECT_EQ(NameOf(Targetables::GetRandomTargetableInRange(true, false, {}, 1, false)), "none");
    EXPECT_EQ(Targetables::enemyTargetables[0].Get(), nullptr);

    Targetables::CleanupAll();
    ASSERT_EQ(Targetables::enemyTargetables.size(), 1u);
    EXPECT_EQ(NameOf(Targetables::enemyTargetables[0].Get()), "kept");
    EXPECT_EQ(Targetables::playerTargetables.size(), 1u);
}

TEST_F(TargetablesTest, KingUnitIsTheTargetThatFightsForTheOpponentKing) {
    // The overrides are stubs that let the struct be instantiated; what matters is that it is both
    // a target and an IKingUnit.
    struct FakeKingUnit : FakeTarget, game::IKingUnit {
        void Init(game::KingTile&) override {}
        void MakeLandfall(int) override {}
        bool HasJumpedToKing() const override { return false; }
    };
    FakeTarget* unit = Add("unit", {}, false);
    // Not registered with Targetables, which shows that IsKingUnit judges the object it is given
    // and not the lists.
    auto* kingUnit = world.scene.CreateNode("king unit")->AddComponent<FakeKingUnit>();
    kingUnit->playerOwned = false;
    kingUnit->group = false;
    FakeTarget* playerKing = Add("player king", {}, true, true, true);
    EXPECT_FALSE(Targetables::IsKingUnit(unit));
    EXPECT_TRUE(Targetables::IsKingUnit(kingUnit));
    EXPECT_FALSE(Targetables::IsKingUnit(playerKing));
    EXPECT_FALSE(Targetables::IsKingUnit(nullptr));
}
