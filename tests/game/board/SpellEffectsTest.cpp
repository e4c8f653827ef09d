/*
 * Tests spell effects from single effect objects up to cards cast on a board. The fixture tests
 * mostly place a building with Place, cast with AddCard and then look at the effect the tile
 * keeps, or at the units, levels and cells the spell changed; several expected numbers come from
 * the card files, so editing a card can break them. Blood lust is also built directly, to pin its
 * stack rules without a board, and the last test checks how EffectHelper picks effects by the hook
 * they implement.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "framework/services/FloatingTextService.h"
#include "game/board/BuffFixture.h"
#include "game/board/EffectHelper.h"
#include "game/board/EmptyTile.h"
#include "game/board/SpellEffects.h"
#include "game/combat/DamageDealing.h"

namespace {

using bufftest::BuffFixture;
using game::effect::EffectHelper;
using game::effect::spell::SpellEffectBloodLust;
using game::effect::spell::SpellEffectRangedUnitCritChance;

class SpellEffectsTest : public BuffFixture {
protected:
    // Finds the first kept effect of type T, or null. The tile owns the effect, so the pointer is
    // good only while the tile still holds it.
    template <typename T>
    T* Kept(game::BoardTile* tile) const {
        for (const auto& e : tile->spellEffects)
            if (auto* t = dynamic_cast<T*>(e.get())) return t;
        return nullptr;
    }
};

}  // namespace

TEST(SpellEffectBloodLustTest, StacksPerUnitAndTargetUpToTheCap) {
    TestWorld world;
    SpellEffectBloodLust lust;
    lust.damagePrStack = 0.5f;
    lust.damagePrStackPrLevel = 0.25f;
    lust.maxStacks = 3;
    engine::Node* unit = world.scene.CreateNode("Unit");
    engine::Node* other = world.scene.CreateNode("Other");
    engine::Node* target = world.scene.CreateNode("Target");
    engine::Node* target2 = world.scene.CreateNode("Target2");

    std::vector<float> bonus;
    // Each call adds a stack and returns the whole bonus: 0.5, 1.0, then 1.5 from the third call
    // on, as the cap is 3. Stacks are counted per pair of unit and target, so a new unit or a new
    // target starts at one stack, and a null target counts as a pair of its own.
    for (int i = 0; i < 5; ++i) bonus.push_back(lust.AddAndGetStackDamage(unit, target));
    EXPECT_EQ(bonus, (std::vector<float>{0.5f, 1.0f, 1.5f, 1.5f, 1.5f}));
    EXPECT_FLOAT_EQ(lust.AddAndGetStackDamage(other, target), 0.5f);
    EXPECT_FLOAT_EQ(lust.AddAndGetStackDamage(unit, target2), 0.5f);
    EXPECT_FLOAT_EQ(lust.AddAndGetStackDamage(unit, nullptr), 0.5f);

    // A further cast of the same spell raises the bonus of every stack.
    lust.AddLevel();
    // This pair had one stack, so the call makes it two, each now worth 0.5 + 0.25 = 0.75. The new
    // level thus also applies to stacks gained before it.
    EXPECT_FLOAT_EQ(lust.AddAndGetStackDamage(other, target), 2 * 0.75f);

    lust.Cleanup();
    // Cleanup forgets the stacks but keeps the level; a lost level would give 0.5 here.
    EXPECT_FLOAT_EQ(lust.AddAndGetStackDamage(unit, target), 0.75f);
}

TEST(SpellEffectBloodLustTest, NoCapAndAFallenUnitsStacksStayWithIt) {
    TestWorld world;
    SpellEffectBloodLust lust;
    lust.damagePrStack = 1;
    // A cap of 0 means no cap: nine calls in the loop and a tenth below give 10 stacks of 1.
    lust.maxStacks = 0;
    engine::Node* target = world.scene.CreateNode("Target");
    engine::Node* unit = world.scene.CreateNode("Unit");
    for (int i = 0; i < 9; ++i) lust.AddAndGetStackDamage(unit, target);
    EXPECT_FLOAT_EQ(lust.AddAndGetStackDamage(unit, target), 10);
    world.scene.DestroyNow(unit);
    // Has the fallen unit's name but must not inherit its stacks, so its first call returns the
    // bonus of one stack.
    engine::Node* newcomer = world.scene.CreateNode("Unit");
    EXPECT_FLOAT_EQ(lust.AddAndGetStackDamage(newcomer, target), 1);
}

TEST_F(SpellEffectsTest, BloodLustCastStacksOnTheTileAndResetsAtTheCardGift) {
    game::BoardTile* peasants = Place(1, "Peasants");
    ASSERT_TRUE(peasants->AddCard(Card("BloodLust")));
    auto* lust = Kept<SpellEffectBloodLust>(peasants);
    ASSERT_NE(lust, nullptr);
    engine::Node* unit = world.scene.CreateNode("Unit");
    engine::Node* target = world.scene.CreateNode("Target");
    // BloodLust.json: 0.5 a stack, at most 5.
    std::vector<float> bonus;
    for (int i = 0; i < 7; ++i) bonus.push_back(lust->AddAndGetStackDamage(unit, target));
    EXPECT_EQ(bonus, (std::vector<float>{0.5f, 1, 1.5f, 2, 2.5f, 2.5f, 2.5f}));

    // The tile keeps the same effect object through the cleanup, so the pointer stays usable and
    // only the stacks start over.
    grid->Cleanup();
    EXPECT_FLOAT_EQ(lust->AddAndGetStackDamage(unit, target), 0.5f);

    // The copy starts fresh: a second tile's stacks are its own.
    game::BoardTile* second = Place(3, "Peasants");
    ASSERT_TRUE(second->AddCard(Card("BloodLust")));
    EXPECT_FLOAT_EQ(Kept<SpellEffectBloodLust>(second)->AddAndGetStackDamage(unit, target), 0.5f);
}

TEST_F(SpellEffectsTest, RecruitAddsItsUnitsATenthOfASecondApartAndNoneWhileTimeStands) {
    game::BoardTile* archers = Place(1, "Archers");
    ASSERT_TRUE(archers->AddCard(Card("Archers")));
    ASSERT_TRUE(archers->AddCard(Card("Archers")));
    ASSERT_EQ(archers->tileLevel, 2);

    // Cards are placed while time stands still.
    engine::Time::SetTimeScale(0);
    ASSERT_TRUE(archers->AddCard(Card("Recruit")));
    // The cast is accepted at once, but its units wait on scaled time, so 30 frames at scale 0
    // bring none. They arrive after the scale returns to 1: 2 + 2 * 2 = 6 units, whose five gaps
    // of 0.1 s fit well within the second.
    world.StepFrames(30);
    EXPECT_EQ(stats[archers].units, 0);

    engine::Time::SetTimeScale(1);
    world.StepSeconds(1);
    // Recruit.json: 2 a level, at level 2: 6 units.
    const std::vector<float>& times = stats[archers].unitTimes;
    ASSERT_EQ(times.size(), 6u);
    for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.1f, 0.021f) << i;
    int texts = 0;
    for (const auto& t : framework::FloatingTextService::Recording().Shown())
        texts += t.text == "<sprite=2>UNIT";
    EXPECT_EQ(texts, 6);
}

TEST_F(SpellEffectsTest, RecycleLevelsTheNeighbouringBuildingsAndFreesTheCell) {
    // Cell 1 lies next to the king's cell; give it a building, a maxed building and a free cell
    // among its neighbours.
    std::vector<int> ring;
    for (size_t n = 0; n < Cell(1)->neighbors.size(); ++n)
        if (Neighbour(1, n) != 0) ring.push_back(Neighbour(1, n));
    ASSERT_GE(ring.size(), 3u);
    game::BoardTile* archers = Place(ring[0], "Archers");
    game::BoardTile* farm = Place(ring[1], "Farm");
    // Adds cards until the tile refuses one, which leaves the farm at its highest level. Recycle
    // must then pass over it, while the archers go from 0 to 1.
    while (farm->AddCard(Card("Farm"))) {
    }
    const int farmLevel = farm->tileLevel;
    Place(1, "Peasants");

    // Cast through the unit tile's own placement, which must not touch the tile once it is gone.
    ASSERT_TRUE(TileOn(1)->AddCard(Card("Recycle")));
    EXPECT_EQ(world.log.Count("", engine::LogLevel::Error), 0);
    EXPECT_EQ(archers->tileLevel, 1);
    EXPECT_EQ(farm->tileLevel, farmLevel);
    EXPECT_EQ(TileOn(0)->tileLevel, 0);
    EXPECT_EQ(TileOn(ring[2])->tileType(), game::TileType::Empty);
    game::BoardTile* freed = TileOn(1);
    ASSERT_NE(freed, nullptr);
    EXPECT_EQ(freed->tileType(), game::TileType::Empty);
    EXPECT_EQ(freed->node()->Name(), "Empty");
    EXPECT_TRUE(Cell(1)->AddCard(Card("Watchtower")));
    EXPECT_EQ(TileOn(1)->tileType(), game::TileType::Attack);
}

TEST_F(SpellEffectsTest, WrongTargetsAreLeftAlone) {
    game::BoardTile* archers = Place(1, "Archers");
    game::effect::spell::SpellEffectRampage rampage;
    rampage.spinDuration = 4;
    rampage.Rampage(nullptr, archers);
    game::effect::spell::SpellEffectRecycle recycle;
    recycle.Recycle(nullptr, archers);  // a tile, not a cell
    game::effect::spell::SpellEffectRecruit recruit;
    recruit.recruitCount = 1;
    recruit.RecruitUnits(nullptr, Cell(2));
    // Recruits arrive over time, so half a second is run before checking that none of the three
    // calls had an effect.
    world.StepSeconds(0.5f);
    EXPECT_EQ(TileOn(1), archers);
    EXPECT_TRUE(framework::FloatingTextService::Recording().Shown().empty());
    EXPECT_TRUE(stats.empty());
}

TEST_F(SpellEffectsTest, ASecondCritSpellRaisesTheKeptOnesLevel) {
    game::BoardTile* tower = Place(1, "Watchtower");
    ASSERT_TRUE(tower->AddCard(Card("EagleEye")));
    auto* crit = Kept<SpellEffectRangedUnitCritChance>(tower);
    ASSERT_NE(crit, nullptr);
    // EagleEye.json: 0.15 + 0.1 a level, damage 0.5 + 0.25 a level.
    EXPECT_FLOAT_EQ(crit->CritChance(), 0.15f);
    // A second cast adds no second effect; it raises the kept one to level 1, so the chance is
    // 0.15 + 0.1 = 0.25 and crit still points at the live object.
    ASSERT_TRUE(tower->AddCard(Card("EagleEye")));
    EXPECT_EQ(tower->spellEffects.size(), 1u);
    EXPECT_EQ(crit->SpellLevel(), 1);
    EXPECT_FLOAT_EQ(crit->CritChance(), 0.25f);
    game::CritStats gathered;
    game::effect::spell::AddSpellCrits(*tower, gathered);
    EXPECT_FLOAT_EQ(gathered.critChance, 0.25f);
    // The level 1 bonus is 0.5 + 0.25 = 0.75, and the gathered value is that on top of 1.
    EXPECT_FLOAT_EQ(gathered.critDamage, 1.75f);
    // The copy keeps the level it was made from.
    EXPECT_EQ(crit->Copy()->SpellLevel(), 1);
}

TEST_F(SpellEffectsTest, BadSpellEffectSettingsAreRefusedByName) {
    game::EffectEntry entry{"SpellEffectRecruit", engine::Json::object(), "Cards/Test.json",
                            "spellData.spellEffects[0]"};
    entry.settings["type"] = "SpellEffectRecruit";
    // Text where a number belongs: Create returns null and the log names the field.
    entry.settings["recruitCount"] = "many";
    EXPECT_EQ(game::effect::spell::SpellEffectBase::Create(entry), nullptr);
    EXPECT_TRUE(world.log.Contains("recruitCount"));
}

namespace {

// The virtual destructor makes the hook polymorphic, which the dynamic_cast from a hook back to
// Effect in the test below requires.
struct HookA {
    virtual ~HookA() = default;
};
struct HookB {
    virtual ~HookB() = default;
};
struct Effect {
    virtual ~Effect() = default;
    int id = 0;
};
struct EffectA : Effect, HookA {};
struct EffectB : Effect, HookB {};
struct EffectAB : Effect, HookA, HookB {};

}  // namespace

TEST(EffectHelperTest, RunsTheHookOnEveryEffectOfferingItInListOrder) {
    std::vector<std::unique_ptr<Effect>> effects;
    effects.push_back(std::make_unique<EffectA>());
    effects.push_back(std::make_unique<EffectB>());
    effects.push_back(std::make_unique<EffectAB>());
    for (size_t i = 0; i < effects.size(); ++i) effects[i]->id = static_cast<int>(i);

    std::vector<int> seen;
    EffectHelper::Run<HookA>(effects, [&](HookA& h) { seen.push_back(dynamic_cast<Effect&>(h).id); });
    EXPECT_EQ(seen, (std::vector<int>{0, 2}));

    int firstId = -1, count = 0;
    // The callback runs once, with the first effect that offers the hook and the number of effects
    // that do: ids 1 and 2 offer HookB, so it gets id 1 and a count of 2. With no match it is not
    // called at all.
    EffectHelper::RunFirst<HookB>(effects, [&](HookB& h, int n) {
        firstId = dynamic_cast<Effect&>(h).id;
        count = n;
    });
    EXPECT_EQ(firstId, 1);
    EXPECT_EQ(count, 2);

    struct HookC {
        virtual ~HookC() = default;
    };
    bool called = false;
    EffectHelper::RunFirst<HookC>(effects, [&](HookC&, int) { called = true; });
    EXPECT_FALSE(called);
}
