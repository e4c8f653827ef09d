/*
 * Checks the five pose weights that unit animation writes for attacking, idling and walking in
 * three styles. A group attack sets its progress and then steps, which writes to the shared
 * material, while poses for a single unit go into a separate property block. Stepping without an
 * attack advances the walk cycle instead. Most tests step the component by hand with a material of
 * their own; the last lets world frames drive it and find the material on a unit below.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "game/combat/BlendshapeAnimation.h"
#include "support/TestWorld.h"

using namespace game;
using Style = BlendshapeAnimation::AnimationStyle;
using Weights = BlendshapeAnimation::Weights;

namespace {

void ExpectWeights(const Weights& actual, const Weights& expected, const char* what) {
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << what << ", weight " << i + 1;
}

// Reads material properties and property blocks alike, so both paths are compared in the same
// form.
Weights FromBlock(const engine::MaterialProperties& block) {
    Weights w{};
    for (size_t i = 0; i < 5; ++i) w[i] = block.GetFloat(BlendshapeAnimation::GetClipIds()[i]);
    return w;
}

class BlendshapeAnimationTest : public ::testing::Test {
protected:
    // Makes a new node and material on every call, so weights left by one case cannot leak into
    // another. The material is set by hand because the tile has no units below it.
    BlendshapeAnimation& Make(Style style) {
        engine::Node* tile = world.scene.CreateNode("Tile");
        auto* anim = tile->AddComponent<BlendshapeAnimation>();
        anim->style = style;
        anim->mat = engine::Material::Create(engine::ShaderKind::Unit);
        return *anim;
    }
    Weights Shared(const BlendshapeAnimation& anim) { return FromBlock(anim.mat->properties); }

    TestWorld world;
};

}  // namespace

TEST_F(BlendshapeAnimationTest, ArcherGroupAttackDrawsThreePosesThenReleasesThem) {
    BlendshapeAnimation& anim = Make(Style::Archer);
    struct Case {
        float progress;
        Weights expected;
    };
    // Poses move in quarters of the progress. The first is at 0.1 / 0.25 = 0.4, the third at
    // (0.625 - 0.5) / 0.25 = 0.5, and in the last quarter all three fall together, (1 - 0.875) /
    // 0.25 = 0.5.
    const Case cases[] = {
        {0.0f, {0, 0, 0, 0, 0}},      {0.1f, {0.4f, 0, 0, 0, 0}},         {0.5f, {1, 1, 0, 0, 0}},
        {0.625f, {1, 1, 0.5f, 0, 0}}, {0.875f, {0.5f, 0.5f, 0.5f, 0, 0}}, {1.0f, {0, 0, 0, 0, 0}},
        {3.0f, {0, 0, 0, 0, 0}},  // clamped to 1
    };
    for (const Case& c : cases) {
        anim.SetAttackProgress(c.progress);
        // Setting the progress alone is not what is checked here; the step after it puts the
        // weights on the material.
        anim.Step(0.016f);
        ExpectWeights(Shared(anim), c.expected, "archer");
    }
}

TEST_F(BlendshapeAnimationTest, AttackCurveShapesTheArcherProgress) {
    BlendshapeAnimation& anim = Make(Style::Archer);
    // The curve ends at 0.5, so full progress shows the pose of the halfway point, with the third
    // pose not yet begun.
    anim.attackAnim = engine::AnimationCurve::Linear(0, 0, 1, 0.5f);
    anim.SetAttackProgress(1.0f);
    EXPECT_FLOAT_EQ(anim.attackAnimationProgress, 0.5f);
    EXPECT_FALSE(anim.isWalking);
    anim.Step(0.016f);
    ExpectWeights(Shared(anim), {1, 1, 0, 0, 0}, "curve at 1 gives 0.5");
}

TEST_F(BlendshapeAnimationTest, IndividualAttackPosesChainIntoEachOther) {
    struct Case {
        Style style;
        float a;
        Weights expected;
    };
    // The peasant blends two poses over thirds: 0.2 × 3 = 0.6 rising, and (1 - 0.9) × 3 = 0.3
    // falling. The axe thrower blends three over quarters: at 0.6 the last has (0.6 - 0.5) / 0.25
    // = 0.4 and the one before it the remaining 0.6.
    const Case cases[] = {
        {Style::Peasant, 0.2f, {0, 0, 0, 0.6f, 0}},       {Style::Peasant, 0.5f, {0, 0, 0, 0.5f, 0.5f}},
        {Style::Peasant, 0.9f, {0, 0, 0, 0, 0.3f}},       {Style::Peasant, 1.0f, {0, 0, 0, 0, 0}},
        {Style::AxeThrower, 0.1f, {0, 0, 0.4f, 0, 0}},    {Style::AxeThrower, 0.375f, {0, 0, 0.5f, 0.5f, 0}},
        {Style::AxeThrower, 0.6f, {0, 0, 0, 0.6f, 0.4f}}, {Style::AxeThrower, 0.9f, {0, 0, 0, 0, 0.4f}},
        {Style::AxeThrower, -1.0f, {0, 0, 0, 0, 0}},  // clamped to 0
    };
    for (const Case& c : cases) {
        BlendshapeAnimation& anim = Make(c.style);
        engine::MaterialPropertyBlock block;
        // Walking poses left in the block are cleared by an attack pose.
        for (int id : BlendshapeAnimation::GetClipIds()) block.SetFloat(id, 0.7f);
        anim.GetAttackMaterialBlockValues(block, c.a);
        ExpectWeights(FromBlock(block), c.expected, c.style == Style::Peasant ? "peasant" : "axe thrower");
    }
    // Archers have no individual poses: the block is left alone.
    BlendshapeAnimation& archer = Make(Style::Archer);
    engine::MaterialPropertyBlock block;
    archer.GetAttackMaterialBlockValues(block, 0.5f);
    EXPECT_TRUE(block.IsEmpty());
    archer.GetIdleMaterialBlockValues(block);
    ExpectWeights(FromBlock(block), {0, 0, 0, 0, 0}, "idle");
    // The block was empty before the idle call, so this shows that the zero was really written and
    // not just missing.
    EXPECT_TRUE(block.Has(BlendshapeAnimation::GetClipIds()[4]));
}

TEST_F(BlendshapeAnimationTest, WalkCycleWrapsOnceItHasReachedOneBeforeAdvancing) {
    BlendshapeAnimation& anim = Make(Style::Peasant);
    anim.walkCycleAnim = 0.99f;
    // A step of 0.1 s adds 0.2 to the cycle. The wrap is tested before adding, so 0.99 grows to
    // 1.19 first. The next step restarts from 0 and gives 0.2; carrying the excess over would give
    // 0.39.
    anim.Step(0.1f);
    EXPECT_NEAR(anim.walkCycleAnim, 1.19f, 1e-5f);  // not yet wrapped
    anim.Step(0.1f);
    EXPECT_NEAR(anim.walkCycleAnim, 0.2f, 1e-5f);
    EXPECT_TRUE(anim.isWalking);
    EXPECT_FALSE(anim.isIdle);
}

TEST_F(BlendshapeAnimationTest, WalkingPosesAlternateByHalfCycle) {
    // The second pose plays in the first half of the cycle and the first pose in the second half.
    // The peasant's third pose follows the cycle through both.
    struct Case {
        Style style;
        float cycle;  // after the frame
        Weights expected;
    };
    // walkAnim is the identity here, so a pose's weight is the cycle position; weight 3 of the axe
    // thrower is not driven by walking and keeps its 0.9.
    const Case cases[] = {
        {Style::Peasant, 0.3f, {0, 0.3f, 0.3f, 0, 0}},
        {Style::Peasant, 0.7f, {0.7f, 0, 0.7f, 0, 0}},
        {Style::AxeThrower, 0.3f, {0, 0.3f, 0.9f, 0, 0}},
        {Style::AxeThrower, 0.7f, {0.7f, 0, 0.9f, 0, 0}},
    };
    for (const Case& c : cases) {
        BlendshapeAnimation& anim = Make(c.style);
        // Seeds weight 3 to tell the styles apart: the peasant overwrites it, the axe thrower does
        // not.
        anim.mat->properties.SetFloat(BlendshapeAnimation::GetClipIds()[2], 0.9f);
        // The step adds 0.2 before the weights are computed, so a case at 0.3 starts from 0.1.
        anim.walkCycleAnim = c.cycle - 0.2f;
        anim.Step(0.1f);
        ExpectWeights(Shared(anim), c.expected, c.style == Style::Peasant ? "peasant" : "axe thrower");
    }
}

TEST_F(BlendshapeAnimationTest, FramesDriveTheSharedMaterialOfTheUnitsBelow) {
    engine::Node* tile = world.scene.CreateNode("Tile");
    auto* anim = tile->AddComponent<BlendshapeAnimation>();
    anim->style = BlendshapeAnimation::AnimationStyle::Peasant;
    // The unit has to sit below the tile, since the test never assigns a material to the component
    // and expects it to take this one.
    auto* unit = world.scene.CreateNode("Unit", tile)->AddComponent<engine::MeshRenderer>();
    unit->SetSharedMaterial(engine::Material::Create(engine::ShaderKind::Unit));
    world.StepFrames(15);  // a quarter second: half a walk cycle at two cycles a second
    EXPECT_EQ(anim->mat, unit->sharedMaterial());
    EXPECT_NEAR(anim->walkCycleAnim, 0.5f, 1e-4f);
    // Weight 3 is the one to read at 0.5, as the other two walking poses swap around the half
    // cycle.
    EXPECT_NEAR(unit->sharedMaterial()->GetFloat("_Clip3Weight"), 0.5f, 1e-4f);
}
