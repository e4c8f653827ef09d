/*
 * Requests flashes, scale pops and time effects through the static calls of FeedbackManager, which
 * is made on first use. A flash or pop works through a component on the target: a flash adds a
 * material slot to a mesh or swaps a sprite's material, a pop drives the local scale, and the
 * component removes itself about 2 s after its effect. Hit stop and slow motion drive the global
 * time scale. Tests step the world to chosen moments and read materials, scales and clock back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "framework/feedback/FeedbackTestWorld.h"
#include "framework/feedback/FlashEffect.h"
#include "framework/feedback/ScaleEffect.h"
#include "framework/services/Feedback.h"

using namespace framework;
using engine::ShaderProperty;
using engine::Vec3;

namespace {

class FeedbackTest : public ::testing::Test {
protected:
    // The mesh starts with one material, so in the tests two slots mean that a flash is on and one
    // that it has gone.
    engine::MeshRenderer* Mesh(const char* name = "Tile", engine::Node* parent = nullptr) {
        auto* r = world.scene.CreateNode(name, parent)->AddComponent<engine::MeshRenderer>();
        r->sharedMaterials = {surface};
        return r;
    }
    // To be called after an effect was requested, since that is what makes the manager.
    FeedbackManager& manager() {
        FeedbackManager* m = FeedbackManager::Instace();
        EXPECT_TRUE(m);
        return *m;
    }

    FeedbackTestWorld world;
    std::shared_ptr<engine::Material> surface = engine::Material::Create(engine::ShaderKind::Lit, "Surface");
};

}  // namespace

TEST_F(FeedbackTest, FlashOnAnInactiveObjectDoesNothing) {
    engine::MeshRenderer* r = Mesh();
    r->node()->SetActive(false);
    FeedbackManager::Flash(r->node());
    FeedbackManager::Scale(r->node(), 0.3f, 1, false);
    EXPECT_FALSE(r->node()->GetComponent<FlashEffect>());
    EXPECT_FALSE(r->node()->GetComponent<ScaleEffect>());
    EXPECT_EQ(r->sharedMaterials.size(), 1u);
    EXPECT_TRUE(FeedbackManager::Instace()) << "the manager is made even so";
}

TEST_F(FeedbackTest, TwoQuickFlashesShareOneExtraSlotThatGoesWhenTheSecondEnds) {
    engine::MeshRenderer* r = Mesh();
    FeedbackManager::Flash(r->node(), engine::Color::Red());
    ASSERT_EQ(r->sharedMaterials.size(), 2u);
    // The colour is written to the copy, so the manager's material and other flashing objects keep
    // theirs.
    EXPECT_NE(r->sharedMaterials[1], manager().additiveFlashMaterial) << "a copy of the flash material";
    EXPECT_EQ(r->sharedMaterials[1]->shader, engine::ShaderKind::FlashAdditive);
    EXPECT_EQ(r->sharedMaterials[1]->GetColor("_ColorFlash"), engine::Color::Red());
    world.StepSeconds(0.1f);
    // Counted from the first flash, this one starts at 0.1 s; the slot must still be there at 0.35
    // s and be gone at 0.45 s. The end of the first flash must not take the slot the second one is
    // using.
    FeedbackManager::Flash(r->node(), engine::Color::Blue());
    EXPECT_EQ(r->sharedMaterials.size(), 2u);
    EXPECT_EQ(r->sharedMaterials[1]->GetColor("_ColorFlash"), engine::Color::Blue());
    world.StepSeconds(0.25f);
    EXPECT_EQ(r->sharedMaterials.size(), 2u) << "the first flash would have ended by now";
    world.StepSeconds(0.1f);
    EXPECT_EQ(r->sharedMaterials.size(), 1u);
    EXPECT_EQ(r->sharedMaterials[0], surface);
    EXPECT_TRUE(r->node()->GetComponent<FlashEffect>());
    // The component outlasts its slot: it is still there at 0.45 s and gone by 2.5 s, which lets
    // flashes in quick succession share it.
    world.StepSeconds(2.05f);
    EXPECT_FALSE(r->node()->GetComponent<FlashEffect>()) << "gone 2 s after the flash";
}

TEST_F(FeedbackTest, FlashStrengthFollowsTheCurve) {
    engine::MeshRenderer* r = Mesh();
    // One second long, without children, on real time.
    FeedbackManager::Flash(r->node(), 1.0f, false, true);
    const auto overlay = r->sharedMaterials.back();
    const engine::AnimationCurve& curve = manager().defaultFlashCurve;
    // The strength at the start of the curve is set at once, before a frame runs.
    EXPECT_FLOAT_EQ(overlay->GetFloat("_Fade"), curve.Evaluate(0));
    world.StepFrames(30);
    // The value written at the last frame's end: 30 frames of 1/60 s have run off the clock.
    EXPECT_NEAR(overlay->GetFloat("_Fade"), curve.Evaluate(29.0f / 60), 1e-4f);
    EXPECT_GT(overlay->GetFloat("_Fade"), 0.4f);
    // Real time: the flash runs on while the game is paused.
    engine::Time::SetTimeScale(0);
    // 0.5 s and 0.6 s pass the length of 1 s only if the paused frames count.
    world.StepSeconds(0.6f);
    EXPECT_EQ(r->sharedMaterials.size(), 1u);
}

TEST_F(FeedbackTest, SpriteFlashesOnAMaterialOfItsOwnAndGetsItsOwnBack) {
    auto* sprite = world.scene.CreateNode("Icon")->AddComponent<engine::SpriteRenderer>();
    auto shared = engine::Material::Create(engine::ShaderKind::Sprite, "Shared");
    sprite->material = shared;
    FeedbackManager::Flash(sprite->node(), engine::Color::Green());
    // A sprite has one material and no slots to add to, so the flash replaces it and has to
    // remember the shared one.
    ASSERT_NE(sprite->material, shared);
    EXPECT_EQ(sprite->material->GetColor("_FlashColor"), engine::Color::Green());
    EXPECT_FALSE(shared->properties.Has("_FlashColor")) << "the shared material is not touched";
    world.StepFrames(5);
    // The strength goes into the renderer's property block. It has to be cleared at the end, since
    // the block stays with the renderer when the material is changed back.
    EXPECT_TRUE(sprite->PropertyBlock().Has(ShaderProperty::kFade));
    world.StepSeconds(0.35f);
    EXPECT_EQ(sprite->material, shared);
    EXPECT_FALSE(sprite->PropertyBlock().Has(ShaderProperty::kFade));
}

TEST_F(FeedbackTest, ChildrenFlashExceptThoseThatOptOutOrAreInactive) {
    engine::MeshRenderer* root = Mesh("Unit");
    engine::MeshRenderer* arm = Mesh("Arm", root->node());
    engine::MeshRenderer* shadow = Mesh("Shadow", root->node());
    shadow->node()->AddComponent<IgnoreFlash>();
    // Hidden hangs under an arm that does flash, so it is left out for its own inactive state and
    // not for its parent's.
    engine::MeshRenderer* hidden = Mesh("Hidden", arm->node());
    hidden->node()->SetActive(false);
    FeedbackManager::Flash(root->node(), FlashMaterial::AlphaBlend, std::nullopt, 0.3f, true, false);
    EXPECT_EQ(root->sharedMaterials.size(), 2u);
    EXPECT_EQ(arm->sharedMaterials.size(), 2u);
    EXPECT_EQ(arm->sharedMaterials[1]->shader, engine::ShaderKind::FlashAlpha);
    EXPECT_EQ(shadow->sharedMaterials.size(), 1u);
    EXPECT_EQ(hidden->sharedMaterials.size(), 1u);
    world.StepSeconds(0.4f);
    EXPECT_EQ(arm->sharedMaterials.size(), 1u);
}

TEST_F(FeedbackTest, CustomFlashesByName) {
    engine::MeshRenderer* r = Mesh();
    // The manager knows this name without any setup by the test.
    FeedbackManager::Flash(r->node(), "Damage");
    ASSERT_EQ(r->sharedMaterials.size(), 2u);
    EXPECT_EQ(r->sharedMaterials[1]->shader, engine::ShaderKind::FlashAlpha);
    EXPECT_EQ(r->sharedMaterials[1]->GetColor("_ColorFlash"), *engine::Color::FromHex("#FF3B30"));

    // Added behind the entry of the same name. The later one wins, so a setup can be replaced by
    // appending another.
    manager().customFlashSetups.push_back({.name = "Damage", .flashColor = engine::Color::Blue()});
    FeedbackManager::Flash(r->node(), "Damage");
    EXPECT_EQ(r->sharedMaterials[1]->GetColor("_ColorFlash"), engine::Color::Blue())
        << "the last of that name";

    FeedbackManager::Flash(r->node(), "Nope");
    // The cast picks the overload that takes a pointer. Null is reported like an unknown name,
    // which makes two errors.
    FeedbackManager::Flash(r->node(), static_cast<const FeedbackManager::CustomFlash*>(nullptr));
    EXPECT_EQ(world.log.Count("Can't find custom flash", engine::LogLevel::Error), 2);
}

TEST_F(FeedbackTest, StopFlashEndsItAtOnce) {
    engine::MeshRenderer* r = Mesh();
    FeedbackManager::Flash(r->node());
    FeedbackManager::StopFlash(r->node());
    EXPECT_EQ(r->sharedMaterials.size(), 1u);
    // A stopped flash takes its component along at once instead of after 2 s.
    EXPECT_FALSE(r->node()->GetComponent<FlashEffect>());
    // Runs past the time the flash would have ended, to show that nothing removes a second slot,
    // which would be the object's own material.
    world.StepSeconds(0.5f);
    EXPECT_EQ(r->sharedMaterials.size(), 1u);
}

TEST_F(FeedbackTest, SlotRemovalKeepsTheLastMaterial) {
    engine::MeshRenderer* r = Mesh();
    // Added by hand without a flash, so the removal meets a list that holds just the object's own
    // material.
    auto* effect = r->node()->AddComponent<FlashEffect>();
    // Refused with a warning, so that the mesh is not left without a material.
    effect->RemoveFlashSlot(*r);
    EXPECT_EQ(r->sharedMaterials.size(), 1u);
    EXPECT_EQ(
        world.log.Count("You are trying to remove the last material on the meshrenderer! Check that this is "
                        "intentional",
                        engine::LogLevel::Warning),
        1);
    r->sharedMaterials.clear();
    // With an empty list there is nothing to take off the end, and this is reported as an error
    // rather than a warning.
    effect->RemoveFlashSlot(*r);
    EXPECT_EQ(
        world.log.Count("There are no materials to remove. Please check for bugs!", engine::LogLevel::Error),
        1);
}

TEST_F(FeedbackTest, UnknownKindsFallBackWithAnError) {
    // The flash is requested only to have the manager made.
    FeedbackManager::Flash(Mesh()->node());
    FeedbackManager& m = manager();
    EXPECT_EQ(m.GetFlashMaterial(static_cast<FlashMaterial>(9)), m.additiveFlashMaterial);
    EXPECT_TRUE(world.log.Contains("No material of that type found, using default additive"));
    // Addresses are compared because the call returns a reference to one of the manager's own
    // curves; -1 is not an enumerator and falls back to scaleIn.
    EXPECT_EQ(&m.GetScaleCurve(static_cast<FeedbackManager::ScaleAnimations>(-1)), &m.scaleIn);
    EXPECT_TRUE(
        world.log.Contains("No Scale animation found, check that feedback Manager is setup properly"));
    EXPECT_EQ(&m.GetScaleCurve(FeedbackManager::ScaleAnimations::BounceWobbly), &m.bounceWobbly);
}

TEST_F(FeedbackTest, TwoQuickPopsEndAtTheRestScale) {
    engine::MeshRenderer* r = Mesh();
    r->node()->SetLocalScale({2, 2, 2});
    FeedbackManager::Scale(r->node(), 0.3f, 1, false);
    world.StepSeconds(0.1f);
    EXPECT_NE(r->node()->LocalScale(), (Vec3{2, 2, 2})) << "mid-pop";
    // Starts while the scale is off its rest value. The base has to stay the 2, 2, 2 stored by the
    // first pop; taking the current scale would leave the object at a wrong size afterwards.
    FeedbackManager::Scale(r->node(), 0.3f, 1, false);
    EXPECT_EQ(r->node()->GetComponent<ScaleEffect>()->baseScale, (Vec3{2, 2, 2}));
    world.StepSeconds(0.4f);
    EXPECT_EQ(r->node()->LocalScale(), (Vec3{2, 2, 2}));
    world.StepSeconds(2.0f);
    EXPECT_FALSE(r->node()->GetComponent<ScaleEffect>());
}

// The effect goes 2 s after its pop and the next pop adds a new one (in the old one's memory),
// which rests at the scale the object has then.
TEST_F(FeedbackTest, APopAfterTheEffectWentStartsFromTheScaleOfThatMoment) {
    engine::MeshRenderer* r = Mesh();
    FeedbackManager::Scale(r->node(), 0.3f, 1, false);
    const engine::Handle<ScaleEffect> old(r->node()->GetComponent<ScaleEffect>());
    // Kept for comparing addresses. It must not be followed once the old effect has gone.
    const ScaleEffect* oldPlace = old.Get();
    // 0.3 s of pop and 2 s of waiting end at 2.3 s.
    world.StepSeconds(2.5f);
    EXPECT_FALSE(old);
    r->node()->SetLocalScale({3, 3, 3});
    FeedbackManager::Scale(r->node(), 0.3f, 1, false);
    auto* effect = r->node()->GetComponent<ScaleEffect>();
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect, oldPlace) << "the old one's memory";
    EXPECT_FALSE(old) << "the old handle does not answer the new effect";
    EXPECT_EQ(effect->baseScale, (Vec3{3, 3, 3}));
    world.StepSeconds(0.1f);
    EXPECT_NE(r->node()->LocalScale(), (Vec3{3, 3, 3})) << "mid-pop";
    world.StepSeconds(0.4f);
    EXPECT_EQ(r->node()->LocalScale(), (Vec3{3, 3, 3}));
}

TEST_F(FeedbackTest, PopDelayOnRealTimeRunsWhileTheGamePauses) {
    engine::MeshRenderer* r = Mesh();
    engine::Time::SetTimeScale(0);
    // Length 0.3 s, delay 1 s, real time. The checks fall at 0.95 s, inside the delay, at 1.15 s,
    // halfway through the pop, and at 1.35 s, past its end at 1.3 s.
    FeedbackManager::Scale(r->node(), FeedbackManager::ScaleAnimations::ScaleIn, 0.3f, 1, 1.0f, true);
    EXPECT_EQ(r->node()->LocalScale(), Vec3::Zero()) << "scaleIn starts from nothing";
    world.StepSeconds(0.95f);
    EXPECT_EQ(r->node()->LocalScale(), Vec3::Zero());
    world.StepSeconds(0.2f);
    EXPECT_GT(r->node()->LocalScale().x, 0.3f);
    world.StepSeconds(0.2f);
    EXPECT_EQ(r->node()->LocalScale(), Vec3::One());
}

// ScaleAt works from the pop, the base scale and the progress alone, so this test needs neither a
// world nor a manager.
TEST(ScaleEffect, ExponentsAndTheOffsetAxisShapeThePop) {
    // A curve that rises linearly from 1 to 2.
    ScaleEffect::Pop pop{.curve = engine::AnimationCurve::Linear(0, 1, 1, 2)};
    // Three different values, so that a mix-up of axes shows.
    const Vec3 base{1, 2, 3};
    struct Case {
        const char* what;
        Vec3 exponents;
        bool offset, flip;
        float p;
        Vec3 expected;
    };
    // Offset axis at p = 0.5 with offsetScale 1.5: q = 1 - 0.5^1.5 = 0.6464, curve 1.6464.
    const float g = 1 + (1 - std::pow(0.5f, 1.5f));
    // Each axis is its base times the curve value raised to the axis's exponent. At p = 0.5 the
    // curve gives 1.5, cubed 3.375, so 2 becomes 6.75. At p = 1 it gives 2, and the exponents 0,
    // 1, 2 make the factors 1, 2, 4: the result is 1, 4, 12. With the offset, Y takes g, or X and
    // Z when flipped.
    const Case cases[] = {
        {"as authored", {1, 1, 1}, false, false, 0.5f, {1.5f, 3, 4.5f}},
        {"cubed", {3, 3, 3}, false, false, 0.5f, {3.375f, 6.75f, 10.125f}},
        {"per axis", {0, 1, 2}, false, false, 1.0f, {1, 4, 12}},
        {"Y leads", {1, 1, 1}, true, false, 0.5f, {1.5f, 2 * g, 4.5f}},
        {"X and Z lead", {1, 1, 1}, true, true, 0.5f, {g, 3, 3 * g}},
    };
    for (const Case& c : cases) {
        // One pop serves all cases, so every field that varies is set each time.
        pop.exponents = c.exponents;
        pop.offsetYAxis = c.offset;
        pop.flipOffset = c.flip;
        const Vec3 s = ScaleEffect::ScaleAt(pop, base, c.p);
        EXPECT_NEAR(s.x, c.expected.x, 1e-4f) << c.what;
        EXPECT_NEAR(s.y, c.expected.y, 1e-4f) << c.what;
        EXPECT_NEAR(s.z, c.expected.z, 1e-4f) << c.what;
    }
}

TEST_F(FeedbackTest, HitStopFreezesTimeAfterItsDelay) {
    FeedbackManager::HitStop();
    world.StepSeconds(0.05f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    world.StepSeconds(0.05f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.05f);
    // At a scale of 0.05 this step is just 0.005 s of game time, so the end of the stop has to be
    // timed on the unscaled clock.
    world.StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(FeedbackTest, SlowMotionEasesInHoldsAndEasesOut) {
    // Eases in until 0.2 s, holds until 1.2 s and eases out until 1.7 s. The checks fall at 0.1,
    // 0.25, 1.15, 1.55 and 1.75 s.
    FeedbackManager::SlowMotion(0.2f, 1, 0.5f, 0.2f);
    world.StepSeconds(0.1f);
    EXPECT_GT(engine::Time::timeScale(), 0.2f);
    EXPECT_LT(engine::Time::timeScale(), 1.0f);
    world.StepSeconds(0.15f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
    world.StepSeconds(0.9f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
    world.StepSeconds(0.4f);
    EXPECT_GT(engine::Time::timeScale(), 0.2f);
    EXPECT_LT(engine::Time::timeScale(), 1.0f);
    world.StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);

    // A hit stop cuts a running slow motion short and still ends at 1.
    FeedbackManager::SlowMotion(0.2f, 1, 0.5f, 0.2f);
    world.StepSeconds(0.3f);
    FeedbackManager::HitStop(0.1f, 0);
    world.StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    // 1.5 s after its start the slow motion would have been easing out. A scale of 1 shows that it
    // does not come back after the hit stop.
    world.StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(FeedbackTest, TimeComesBackWhenTheManagerGoesMidEffect) {
    // A stop of 1 s without delay, so it is still on after 0.1 s.
    FeedbackManager::HitStop(1, 0);
    world.StepSeconds(0.1f);
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.05f);
    world.scene.Load();  // the manager does not survive a scene load
    world.StepFrames(1);
    EXPECT_FALSE(FeedbackManager::Instace());
    // The time scale is global and outlives the manager, so a manager that goes has to put it
    // back; otherwise the next scene would run at 0.05.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(FeedbackTest, ASecondManagerStepsAside) {
    FeedbackManager::Flash(Mesh()->node());
    FeedbackManager* first = FeedbackManager::Instace();
    engine::Node* other = world.scene.CreateNode("Other");
    other->AddComponent<FeedbackManager>();
    world.StepFrames(1);
    EXPECT_EQ(FeedbackManager::Instace(), first);
    EXPECT_FALSE(other->GetComponent<FeedbackManager>());
    // The extra component goes but its node stays, as other components may live on it.
    EXPECT_FALSE(other->IsDestroyed());
}

TEST_F(FeedbackTest, GameRequestsReachTheManagerThroughTheService) {
    engine::MeshRenderer* r = Mesh();
    Feedback::SetCurrent(&FeedbackManager::Service());
    // Fields left out of the request keep their defaults. The name alone selects the flash setup.
    Feedback::Current().Flash({.target = r->node(), .customFlash = "Damage"});
    Feedback::Current().Scale({.target = r->node(), .duration = 0.2f, .offsetYAxis = true});
    // Cleared before the checks, so that later tests do not reach a manager that went with this
    // world.
    Feedback::SetCurrent(nullptr);
    EXPECT_EQ(r->sharedMaterials.size(), 2u);
    EXPECT_TRUE(r->node()->GetComponent<ScaleEffect>());
}
