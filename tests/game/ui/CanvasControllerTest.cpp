/*
 * Drives the canvas controller through its static calls and checks the result on the scene nodes
 * it built: what is active, which callbacks ran, what was logged. SetUp clears the static state
 * that outlives a test, so a test registers its own screen builders first, then calls Build, then
 * opens elements. Animations advance only when the world is stepped, and the count of running ones
 * decides whether the interaction blocker is active.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Graphic.h"
#include "framework/ui/UIElements.h"
#include "game/flow/FlowHooks.h"
#include "game/ui/GameCanvas.h"
#include "support/TestWorld.h"

namespace {

using game::CanvasController;
using Panels = CanvasController::Panels;
using Popups = CanvasController::Popups;
using Overlays = CanvasController::Overlays;

// An element whose animator knows the slide states and a custom opening, each 0.5 s long.
template <typename Element>
game::ScreenBuilder Animated(std::string closeName, std::string openName = "") {
    // The names are captured by value because the builder runs after Animated has returned.
    return [closeName, openName](engine::Scene&, engine::Node* n) {
        auto* anim = n->AddComponent<engine::Animator>();
        for (const char* s : {"PopupSlideOpen", "PopupSlideClosed", "Bounce"})
            anim->states.push_back({s, 0.5f, ""});
        auto* e = n->AddComponent<Element>();
        e->animCloseName = closeName;
        e->animOpenName = openName;
    };
}

class CanvasControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::Set(720, 1280);
        game::FlowHooks::Reset();
        framework::CanvasControllerCore::ResetStatics();
        game::GameScreens::Clear();
    }
    // Builders registered by a test would otherwise stay for the next suite in the same process.
    void TearDown() override { game::GameScreens::Clear(); }

    // Call this before the node helpers below: they follow `controller`, which is null until then.
    CanvasController* Build() {
        controller = game::GameCanvas::Build(world.scene);
        return controller;
    }
    // The enum value is the index into the controller's list, so the two must keep the same order.
    engine::Node* PopupNode(Popups p) { return controller->popups[static_cast<int>(p)].Get(); }
    engine::Node* PanelNode(Panels p) { return controller->panels[static_cast<int>(p)].Get(); }
    engine::Node* OverlayNode(Overlays o) { return controller->overlays[static_cast<int>(o)].Get(); }
    bool Blocking() const { return controller->interactionBlocker->ActiveSelf(); }

    // Constructed before SetUp runs and destroyed after TearDown, so the scene is there for the
    // whole test.
    TestWorld world;
    CanvasController* controller = nullptr;
};

TEST_F(CanvasControllerTest, BuildsEveryMemberClosedWithTheBlockerAndFadeHidden) {
    ASSERT_NE(Build(), nullptr);
    EXPECT_EQ(controller->panels.size(), 4u);
    EXPECT_EQ(controller->popups.size(), 9u);
    EXPECT_EQ(controller->overlays.size(), 1u);
    EXPECT_EQ(PopupNode(Popups::UnlockNewKing)->Name(), "UnlockNewKing");
    for (auto& h : controller->popups) EXPECT_FALSE(h->ActiveSelf());
    EXPECT_FALSE(Blocking());
    EXPECT_FALSE(controller->fadeToBlackImage->node()->ActiveSelf());
    // The flow's hooks reach the controller.
    game::FlowHooks::OpenPanel(game::FlowHooks::Panels::Ingame);
    EXPECT_TRUE(PanelNode(Panels::Ingame)->ActiveSelf());
    EXPECT_EQ(world.log.Count("", engine::LogLevel::Error), 0);
}

TEST_F(CanvasControllerTest, OpeningAPopupDropsTheOpenOneWithoutItsCloseCallbacks) {
    // Registered before Build so that the canvas is built with this element in place of the usual
    // screen.
    game::GameScreens::Register(Popups::NewCard, Animated<framework::UI_Popup>("PopupSlideClosed"));
    Build();
    CanvasController::Open(Popups::NewCard);
    auto* newCard = CanvasController::GetPopup<framework::UI_Popup>();
    ASSERT_NE(newCard, nullptr);
    int closed = 0;
    auto* element = PopupNode(Popups::NewCard)->GetComponent<framework::UI_Popup>();
    element->onCloseAction = [&] { ++closed; };
    CanvasController::Open(Popups::CardSelect);
    // No frame has been stepped since the second Open, so the first popup has to go at once,
    // without playing its closing.
    EXPECT_FALSE(PopupNode(Popups::NewCard)->ActiveSelf());
    EXPECT_TRUE(PopupNode(Popups::CardSelect)->ActiveSelf());
    // 60 frames of 1/60 s make 1 s, twice the length of the closing animation, so a late callback
    // would have been counted by now.
    world.StepFrames(60);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(CanvasController::AnimationCount(), 0);
}

TEST_F(CanvasControllerTest, ClosesAtOnceWithoutACloseAnimation) {
    // The panel and the popup carry different close names, and both must lead to an immediate
    // close.
    game::GameScreens::Register(Panels::Main, Animated<framework::UI_Panel>(""));
    game::GameScreens::Register(Popups::GameOver, Animated<framework::UI_Popup>("SKIPANIMATION"));
    Build();
    CanvasController::Open(Panels::Main);
    CanvasController::Open(Popups::GameOver);
    for (engine::Node* n : {PanelNode(Panels::Main), PopupNode(Popups::GameOver)}) {
        ASSERT_TRUE(n->ActiveSelf());
        // Starts as true so that a callback that never runs fails the test as well as one that
        // runs while the node is still active.
        bool activeInCallback = true;
        int queued = 0;
        auto* e = n->GetComponent<framework::UI_ElementBase>();
        e->onCloseQueueAction.push_back([&] { ++queued; });
        e->Close([&] { activeInCallback = n->ActiveSelf(); });
        EXPECT_FALSE(activeInCallback) << n->Name();
        EXPECT_EQ(queued, 1) << n->Name();
        // The queue is emptied by the close, so the next close does not run the same actions
        // again.
        EXPECT_TRUE(e->onCloseQueueAction.empty());
    }
    EXPECT_EQ(CanvasController::AnimationCount(), 0);
}

TEST_F(CanvasControllerTest, TwoAnimatedClosesKeepTheBlockerUntilBothEnd) {
    game::GameScreens::Register(Panels::Ingame, Animated<framework::UI_Panel>("PopupSlideClosed", "Bounce"));
    game::GameScreens::Register(Overlays::BottomBar, Animated<framework::UI_Overlay>(""));
    Build();
    CanvasController::Open(Panels::Ingame);  // a counted opening ("Bounce" is not the default)
    EXPECT_EQ(CanvasController::AnimationCount(), 1);
    EXPECT_TRUE(Blocking());
    // 0.6 s is past the 0.5 s opening, which brings the count back to 0 and takes the blocker
    // away.
    world.StepSeconds(0.6f);
    EXPECT_EQ(CanvasController::AnimationCount(), 0);
    EXPECT_FALSE(Blocking());

    CanvasController::Open(Overlays::BottomBar);  // overlays always play their opening
    world.StepSeconds(0.6f);
    ASSERT_EQ(CanvasController::AnimationCount(), 0);

    int done = 0;
    // The panel's closing starts at 0 s and ends at about 0.5 s; the overlay's starts at 0.25 s
    // and ends at about 0.75 s. The checks at about 0.55 s and 0.85 s therefore see one closing
    // done, then both.
    CanvasController::ClosePanel(Panels::Ingame, [&] { ++done; });
    world.StepSeconds(0.25f);
    // The overlay without a close name plays the default closing.
    CanvasController::CloseOverlay(Overlays::BottomBar, [&] { ++done; });
    EXPECT_EQ(OverlayNode(Overlays::BottomBar)->GetComponent<engine::Animator>()->CurrentState(),
              "PopupSlideClosed");
    EXPECT_EQ(CanvasController::AnimationCount(), 2);
    world.StepSeconds(0.3f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(PanelNode(Panels::Ingame)->ActiveSelf());
    // The overlay is still closing, so the count is 1: the end of one animation must not release
    // the blocker for the other.
    EXPECT_TRUE(Blocking());
    world.StepSeconds(0.3f);
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(OverlayNode(Overlays::BottomBar)->ActiveSelf());
    EXPECT_FALSE(Blocking());
}

TEST_F(CanvasControllerTest, FaultsAreLoggedAndChangeNothing) {
    Build();
    CanvasController::Open(Overlays::BottomBar);
    CanvasController::Open(Overlays::BottomBar);
    EXPECT_TRUE(world.log.Contains("Overlay already opened! BottomBar"));
    controller->OpenPanelNamed("Shop");
    EXPECT_TRUE(world.log.Contains("No panel with name: Shop"));
    controller->OpenPopupNamed("Shop");
    EXPECT_TRUE(world.log.Contains("No Popup with name: Shop"));
    controller->OpenOverlayNamed("Shop");
    EXPECT_TRUE(world.log.Contains("No Overlay with name: Shop"));
    // The refused name opened nothing, so there is no open popup to search.
    EXPECT_EQ(CanvasController::GetPopup<engine::Animator>(), nullptr);
    // Names match without their case.
    controller->OpenPopupNamed("gameover");
    EXPECT_TRUE(PopupNode(Popups::GameOver)->ActiveSelf());
    // Setting the count by hand is enough to raise the blocker; no animation needs to run.
    CanvasController::SetAnimationCount(1);
    EXPECT_TRUE(Blocking());
    // 1 - 2 would give -1: the controller logs it and holds the count at 0, which also lets the
    // blocker go.
    CanvasController::AddAnimation(-2);
    EXPECT_TRUE(world.log.Contains("Negative animationCount!"));
    EXPECT_EQ(CanvasController::AnimationCount(), 0);
    EXPECT_FALSE(Blocking());
}

TEST_F(CanvasControllerTest, FadesRunOnRealTimeWhilePaused) {
    Build();
    // With the scale at 0 scaled time stands still, while StepSeconds goes on counting real time.
    engine::Time::SetTimeScale(0);
    std::vector<std::string> steps;
    controller->FadeInOut([&] { steps.push_back("out"); }, [&] { steps.push_back("in"); });
    engine::Image* fade = controller->fadeToBlackImage.Get();
    EXPECT_TRUE(fade->node()->ActiveSelf());
    // Each half of the fade ends within 0.55 s, so the first step reaches only "out" and the
    // second brings "in".
    world.StepSeconds(0.55f);
    EXPECT_EQ(steps, std::vector<std::string>{"out"});
    world.StepSeconds(0.55f);
    EXPECT_EQ(steps, (std::vector<std::string>{"out", "in"}));
    EXPECT_FALSE(fade->node()->ActiveSelf());
    // Full fade and hiding take effect without a frame being stepped.
    controller->ShowFullFade();
    EXPECT_FLOAT_EQ(fade->color.a, 1);
    controller->HideFade();
    EXPECT_FALSE(fade->node()->ActiveSelf());
    // The time scale is static, so it is put back for whatever runs next.
    engine::Time::SetTimeScale(1);
}

}  // namespace
