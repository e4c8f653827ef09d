/*
 * Tests two components that work frame by frame: one moves a UI element to the pointer, the other
 * writes the unscaled clock into a material. The tests step the world and read the result back.
 */
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/time/Time.h"
#include "engine/ui/UiFixture.h"
#include "framework/effects/ShaderUnscaledTime.h"
#include "framework/effects/UIFollow.h"

using namespace framework;

TEST_F(UiTest, UIFollowKeepsTheElementAtThePointer) {
    engine::RectTransform* cursor = Rect("Cursor", nullptr, {0, 0}, {720, 1280});
    cursor->node()->AddComponent<UIFollow>();
    engine::Input::Queue(engine::PointerEvent{engine::PointerEvent::Type::Move, 0, {180, 960}});
    // Queued events take effect here, so this has to come before the frames in which the pointer
    // is read.
    engine::Input::Dispatch();
    world.StepFrames(2);
    // A quarter across and three quarters up the screen, in the element's own size.
    EXPECT_EQ(cursor->anchoredPosition, (engine::Vec2{180, 960}));
    // Input state is shared beyond this world, and a pointer left here would reach later tests.
    engine::Input::Reset();
}

TEST_F(UiTest, UIFollowOutsideACanvasStaysStill) {
    engine::Node* loose = world.scene.CreateNode("Loose");
    auto* r = loose->AddComponent<engine::RectTransform>();
    // Not zero, so that staying still differs from being reset.
    r->anchoredPosition = {5, 5};
    loose->AddComponent<UIFollow>();
    world.StepFrames(2);
    EXPECT_TRUE(world.log.Contains(
        "UI Element has no canvas parent. Please makesure UI element is child of a Canvas"));
    EXPECT_EQ(r->anchoredPosition, (engine::Vec2{5, 5}));
}

TEST_F(UiTest, ShaderUnscaledTimeRunsWhileTheGamePauses) {
    engine::Image* image = Panel("Glow", nullptr, {0, 0}, {100, 100});
    auto* feed = image->node()->AddComponent<ShaderUnscaledTime>();
    feed->material = engine::Material::Create(engine::ShaderKind::Sprite);
    engine::Time::SetTimeScale(0);
    world.StepSeconds(0.5f);
    // The test does not set ren; the component finds the image on its own node.
    EXPECT_EQ(feed->ren.Get(), image);
    EXPECT_NEAR(feed->material->GetFloat("_UnscaledTime"), engine::Time::unscaledTime(), 1e-5f);
    EXPECT_GT(feed->material->GetFloat("_UnscaledTime"), 0.45f);
}
