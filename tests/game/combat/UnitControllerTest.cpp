// One unit: its blows (rounded, direct or by projectile), its reaction to hits, its flash and its
// scripted arrivals when things go wrong.
#include <gtest/gtest.h>

#include <cmath>

#include "UnitTestSupport.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderProperty.h"
#include "engine/time/Time.h"
#include "framework/feedback/FeedbackManager.h"
#include "framework/services/FloatingTextService.h"
#include "framework/services/Sounds.h"

using namespace unittest;
using game::UnitController;
using game::UnitTile;

namespace {

// Drives single units through the calls combat makes on them and checks what comes out the other
// end. A test drops a card to build a tile, takes a unit from its live list, then calls Attack,
// DualAttack or Hit on it directly. Results are read from the blows a Dummy recorded, the
// projectiles in the scene, the recorded texts and sounds, or the renderer's property block. Time
// moves only when the world is stepped, so a check straight after a call sees its immediate
// effect. Recordings pile up, so they are cleared before anything is counted.
class UnitControllerTest : public UnitFixture {};

TEST_F(UnitControllerTest, BlowsAreScaledByTheTilesDamageAndRoundedHalvesToEven) {
    UnitTile* tile = Place(1, "Peasants");
    UnitController* peasant = tile->LiveUnits()[0];
    Dummy* target = MakeDummy({0, 3.22f, 6});
    struct Case {
        float extraDamage, blow, delivered;
    };
    // The products land on exact halves, where half-to-even and half-up part ways: 6.5 gives 6
    // rather than 7, 12.5 gives 12 rather than 13, and 1.25 x 2 = 2.5 gives 2 rather than 3. In
    // the fifth case 5 x 1.5 = 7.5 goes up to the even 8.
    const Case cases[] = {{1, 7.5f, 8},   {1, 6.5f, 6}, {1, 12.5f, 12},
                          {1, 13.5f, 14}, {1.5f, 5, 8}, {2, 1.25f, 2}};
    for (const Case& c : cases) {
        tile->extraDamage = c.extraDamage;
        peasant->Attack(target, c.blow, true);
        // Stops the test here if no blow was recorded, because back() on an empty vector is
        // undefined.
        ASSERT_FALSE(target->blows.empty());
        EXPECT_FLOAT_EQ(target->blows.back().damage, c.delivered) << c.blow << " x " << c.extraDamage;
        EXPECT_TRUE(target->blows.back().crit);
    }
    // A melee unit's dual blow strikes the first target only.
    Dummy* other = MakeDummy({1, 3.22f, 6});
    // The last case left the multiplier at 2.
    tile->extraDamage = 1;
    peasant->DualAttack(target, other, 3, false);
    EXPECT_TRUE(other->blows.empty());
}

TEST_F(UnitControllerTest, RangedUnitsFireProjectilesAndDualBlowsFireTwoFromEitherSide) {
    UnitTile* tile = Place(1, "AxeThrowers");
    // Lets the hop finish, so the thrower stands still at its slot when its position is compared
    // with the launch points.
    Settle();
    UnitController* thrower = tile->LiveUnits()[0];
    Dummy* first = MakeDummy({0, 3.22f, 6});
    Dummy* second = MakeDummy({1, 3.22f, 6});
    framework::ClearRecordings();
    thrower->DualAttack(first, second, 4.5f, false);
    const std::vector<game::Projectile*> shots = Projectiles();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0]->target.Get(), first);
    EXPECT_EQ(shots[1]->target.Get(), second);
    // 4.5 is another exact half and goes down to the even 4.
    EXPECT_FLOAT_EQ(shots[0]->damage, 4.0f);  // rounded before it flies
    EXPECT_FLOAT_EQ(shots[1]->damage, 4.0f);
    EXPECT_EQ(shots[0]->node()->Parent(), tile->node());
    const engine::Vec3 right = thrower->node()->Right() * 0.5f;
    const engine::Vec3 at = thrower->node()->Position();
    EXPECT_LT((shots[0]->startPos - at).Length(), 1e-4f);
    // The first shot leaves from the unit's own position, the second from half a unit to its left.
    EXPECT_LT((shots[1]->startPos - (at - right)).Length(), 1e-4f);
    // Two projectiles share one sound.
    EXPECT_EQ(framework::Sounds::Recording().Count("Swish"), 1);
    EXPECT_TRUE(first->blows.empty());  // nothing lands before the flight does
}

TEST_F(UnitControllerTest, HitsFloatTheirNumberInTheSidesColours) {
    UnitTile* player = Place(1, "Bears");
    UnitTile* boat = Boat("Tiles/Bears", "Bears", {0, 2.1f, 13});
    struct Case {
        bool playerUnit, crit;
        const char* text;
        engine::Color color;
        float size;
    };
    const engine::Color red{1, 0, 0, 1}, yellow{1, 0.92156863f, 0.015686275f, 1};
    const Case cases[] = {
        {true, false, "12", red, 1},
        {true, true, "12!", red, 1.25f},
        {false, false, "12", engine::Color::White(), 1},
        {false, true, "12!", yellow, 1.25f},
    };
    for (const Case& c : cases) {
        // Each side's single bear takes two blows of 12, so it must survive the first to still be
        // in the live list for the second.
        UnitController* unit = (c.playerUnit ? player : boat)->LiveUnits()[0];
        framework::ClearRecordings();
        unit->Hit(12, c.crit);
        const auto& shown = framework::FloatingTextService::Recording().Shown();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, c.text);
        ASSERT_TRUE(shown[0].textColor);
        EXPECT_EQ(*shown[0].textColor, c.color) << c.text;
        EXPECT_FLOAT_EQ(shown[0].textSize, c.size);
        EXPECT_FLOAT_EQ(shown[0].timeMult, 1.5f);
        const engine::Vec3 offset = shown[0].worldPosition - unit->node()->Position();
        EXPECT_LE(std::fabs(offset.x), 0.5f);
        EXPECT_FLOAT_EQ(offset.y, 0.5f);
        EXPECT_FLOAT_EQ(offset.z, 0.5f);
        EXPECT_EQ(framework::Sounds::Recording().Count("UnitHit"), 1);
    }
}

TEST_F(UnitControllerTest, AHitFlashesTheUnitRedThroughItsOwnBlockAlongTheAuthoredCurve) {
    framework::FeedbackManager::RegisterTemplate(world.scene.Templates());
    struct RealFeedback {
        // Tied to scope so that a failed ASSERT, which returns early, still puts the feedback back
        // to null for later tests.
        RealFeedback() { framework::Feedback::SetCurrent(&framework::FeedbackManager::Service()); }
        ~RealFeedback() { framework::Feedback::SetCurrent(nullptr); }
    } real;
    UnitTile* tile = Place(1, "Bears");
    UnitController* bear = tile->LiveUnits()[0];
    engine::MeshRenderer* renderer = bear->meshRenderer.Get();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->sharedMaterial(), nullptr);  // the tile's shared material
    EXPECT_EQ(renderer->sharedMaterial(), tile->sharedInstancedMaterial);
    // The fallback of -1 tells a strength that was never written from one written as 0.
    auto flash = [&] { return renderer->PropertyBlock().GetFloat(engine::ShaderProperty::kFlashAmount, -1); };
    bear->Hit(1, false);
    // The colour sits on the material the tile's units share, while the strength is per unit in
    // its block.
    EXPECT_EQ(renderer->sharedMaterial()->GetColor("_Color"), (engine::Color{1, 0, 0, 1}));
    ASSERT_NE(framework::FeedbackManager::Instace(), nullptr);
    const engine::AnimationCurve& curve = framework::FeedbackManager::Instace()->defaultFlashCurve;
    EXPECT_FLOAT_EQ(flash(), curve.Evaluate(0)) << "written at once";
    // Mid-flash the strength is the authored curve's, not a straight fade's.
    const int frames = world.StepSeconds(UnitController::kFlashTime / 2);
    // Uses the frames really stepped, since half the flash time need not be a whole number of
    // frames.
    const float t = static_cast<float>(frames) * engine::Time::fixedFrameDelta() / UnitController::kFlashTime;
    EXPECT_NEAR(flash(), curve.Evaluate(t), 1e-5f);
    // Guards the check above: if the curve ran close to 1 - t at this point, a plain linear fade
    // would pass too.
    EXPECT_GT(std::fabs(flash() - (1 - t)), 0.1f);
    world.StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(flash(), curve.Evaluate(1));

    // Clearing the pose keeps the flash.
    engine::MaterialPropertyBlock block;
    block.SetFloat(engine::ShaderProperty::kFlashAmount, 0.4f);
    // Gives the strip something to remove, so the absence checked below means something.
    block.SetFloat(engine::ShaderProperty::ClipWeight(3), 1.0f);
    UnitController::StripMaterialPropertyBlockKeepFlash(block);
    EXPECT_FLOAT_EQ(block.GetFloat(engine::ShaderProperty::kFlashAmount), 0.4f);
    EXPECT_FALSE(block.Has(engine::ShaderProperty::ClipWeight(3)));
}

TEST_F(UnitControllerTest, AUnitKilledInTheAirStopsQuietly) {
    UnitTile* tile = Place(1, "Peasants");
    UnitController* peasant = tile->LiveUnits()[0];
    // Short enough to catch the unit mid-hop; Settle allows 0.5 s for landing.
    world.StepSeconds(0.2f);
    peasant->Hit(1000, false);
    peasant->Hit(1000, false);  // a second lethal blow changes nothing
    // Runs well past the normal landing time, so anything still moving the dead unit would have
    // its chance to log an error.
    world.StepSeconds(1.0f);
    // Four peasants less one; counting the death twice would leave two.
    EXPECT_EQ(tile->UnitCount(), 3);
    EXPECT_EQ(world.log.Count("", engine::LogLevel::Error), 0);
}

}  // namespace
