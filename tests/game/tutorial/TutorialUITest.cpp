#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/board/Grid.h"
#include "game/cards/HandTutorial.h"
#include "game/content/CardId.h"
#include "game/save/PlayerData.h"
#include "game/tutorial/TutorialFinger.h"
#include "game/tutorial/TutorialLevelUpBuilding.h"
#include "game/tutorial/TutorialUI.h"
#include "support/TestWorld.h"

namespace {

using game::TutorialUI;
using Step = TutorialUI::TutorialStep;

class TutorialUITest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::Set(720, 1280);
        engine::Node* canvas = world.scene.CreateNode("Canvas");
        canvas->AddComponent<engine::Canvas>();
        tutorial = game::BuildTutorialUI(world.scene, canvas);
        world.StepFrames(1);
    }
    void TearDown() override { engine::Time::SetTimeScale(1); }

    TutorialUI::TutorialStepData& Data(Step step) {
        for (auto& d : tutorial->tutorialSteps)
            if (d.tutorialStep == step) return d;
        return tutorial->tutorialSteps.front();
    }
    bool Shown(Step step) { return TutorialUI::StepObject(step)->ActiveSelf(); }

    TestWorld world;
    TutorialUI* tutorial = nullptr;
};

// A pausing step freezes the game and its plain hide gives back the scale it froze, unless the
// flow set a scale of its own while it was shown (a resumed battle keeps its speed).
TEST_F(TutorialUITest, APausingStepFreezesTheGameAndItsHideGivesTheScaleBack) {
    struct Case {
        float before;
        float setMeanwhile;  // < 0: nothing set
        float after;
    } cases[] = {{1, -1, 1}, {2, -1, 2}, {0, -1, 0}, {1, 2, 2}};
    Data(Step::DragCardToGrid).shouldPauseGame = true;
    for (const Case& c : cases) {
        engine::Time::SetTimeScale(c.before);
        TutorialUI::ShowTutorialStep(Step::DragCardToGrid);
        EXPECT_TRUE(TutorialUI::IsShowingTutorial());
        EXPECT_EQ(engine::Time::timeScale(), 0);
        EXPECT_FALSE(Data(Step::DragCardToGrid).Show()) << "already shown";
        if (c.setMeanwhile >= 0) engine::Time::SetTimeScale(c.setMeanwhile);
        TutorialUI::HideTutorialStep(Step::DragCardToGrid, false);
        EXPECT_FALSE(TutorialUI::IsShowingTutorial());
        EXPECT_EQ(engine::Time::timeScale(), c.after) << "before " << c.before;
        EXPECT_EQ(tutorial->currentActiveStep, Step::None);
    }
    // Hiding what is not shown changes nothing.
    engine::Time::SetTimeScale(0);
    EXPECT_FALSE(Data(Step::DragCardToGrid).Hide(false));
    EXPECT_EQ(engine::Time::timeScale(), 0);
}

TEST_F(TutorialUITest, ShowingAStepDropsTheOtherAndAnimatedHidesWaitForTheirClip) {
    TutorialUI::ShowTutorialStep(Step::DragCardToGrid);
    ASSERT_TRUE(Shown(Step::DragCardToGrid));
    // The board's hook shows the level-up step (no camera here, so the hint stays where it is).
    ASSERT_TRUE(game::Grid::tutorial.showLevelUp);
    game::Grid::tutorial.showLevelUp({1, 0, 2});
    EXPECT_FALSE(Shown(Step::DragCardToGrid));
    EXPECT_TRUE(Shown(Step::LevelUp));
    EXPECT_EQ(tutorial->currentActiveStep, Step::LevelUp);
    EXPECT_TRUE(game::Grid::tutorial.isShowing());

    // A hide state of 0.5 s: still visible just before, gone after, also in a frozen placement phase.
    auto& levelUp = Data(Step::LevelUp);
    levelUp.anim->states.push_back({"Hide", 0.5f, ""});
    levelUp.hideClipName = "Hide";
    engine::Time::SetTimeScale(0);
    game::Grid::tutorial.hideAll();
    world.StepSeconds(0.4f);
    EXPECT_TRUE(Shown(Step::LevelUp));
    EXPECT_EQ(levelUp.anim->CurrentState(), "Hide");
    world.StepSeconds(0.2f);
    EXPECT_FALSE(Shown(Step::LevelUp));
    EXPECT_EQ(world.log.Count("", engine::LogLevel::Error), 0);
}

// The level-up hint sits where the game camera shows the tile: a camera 5 units high on a
// 1280-pixel screen puts a point 1 unit right of its axis 128 pixels right of the middle.
TEST_F(TutorialUITest, TheLevelUpHintFollowsTheTileOnTheScreen) {
    auto* camera = world.scene.CreateNode("Camera")->AddComponent<engine::Camera>();
    camera->orthographicSize = 5;
    game::Grid::tutorial.showLevelUp({1, -0.5f, 10});
    engine::Node* step = TutorialUI::StepObject(Step::LevelUp);
    auto* hint = step->GetComponent<game::TutorialLevelUpBuilding>();
    EXPECT_NEAR(hint->cutout->anchoredPosition.x, 128, 0.5f);
    EXPECT_NEAR(hint->cutout->anchoredPosition.y, -64, 0.5f);
    EXPECT_NEAR(hint->finger->anchoredPosition.x, 128.5f, 0.5f);
    EXPECT_EQ(hint->finger->node()->GetComponent<engine::Animator>()->CurrentState(), "FingerDragAndDrop");
}

TEST_F(TutorialUITest, PlacingACardEndsTheDragLessonForGood) {
    game::PlayerData::TutorialCardToGrid::HasDraggedCard.value(false);
    game::HandTutorial::ShowDragCardToGrid();
    EXPECT_TRUE(Shown(Step::DragCardToGrid));
    world.StepFrames(1);
    game::Grid::OnCardWasAddedToTile.Raise(nullptr, game::CardData{});
    EXPECT_TRUE(game::PlayerData::TutorialCardToGrid::HasDraggedCard.value());
    EXPECT_FALSE(Shown(Step::DragCardToGrid));
}

// A drag stroke: the hand appears on the card, carries it the whole way, then fades on the cell;
// without a travel it presses in place.
TEST(TutorialFingerStroke, ADragCarriesTheWholeTravelThenFadesAndAPressStaysInPlace) {
    using game::TutorialFinger;
    const engine::Vec2 travel{100, 300};
    const TutorialFinger::Pose start = TutorialFinger::At(0, travel, 22);
    EXPECT_EQ(start.offset.x, 0);
    EXPECT_EQ(start.offset.y, 0);
    EXPECT_LT(start.alpha, 0.05f);
    const TutorialFinger::Pose carrying = TutorialFinger::At(0.4f, travel, 22);
    EXPECT_TRUE(carrying.pressed);
    EXPECT_GT(carrying.offset.y, 0);
    EXPECT_LT(carrying.offset.y, travel.y);
    EXPECT_NEAR(carrying.offset.x / carrying.offset.y, travel.x / travel.y, 1e-4f) << "a straight path";
    const TutorialFinger::Pose dropped = TutorialFinger::At(0.75f, travel, 22);
    EXPECT_NEAR(dropped.offset.x, travel.x, 1e-3f);
    EXPECT_NEAR(dropped.offset.y, travel.y, 1e-3f);
    EXPECT_EQ(dropped.alpha, 1);
    EXPECT_LT(TutorialFinger::At(0.999f, travel, 22).alpha, 0.05f);

    for (float phase : {0.0f, 0.25f, 0.5f, 0.9f}) {
        const TutorialFinger::Pose press = TutorialFinger::At(phase, {0, 0}, 22);
        EXPECT_EQ(press.offset.x, 0) << phase;
        EXPECT_LE(press.offset.y, 0) << phase;
        EXPECT_EQ(press.alpha, 1) << phase;
    }
    EXPECT_NEAR(TutorialFinger::At(0.5f, {0, 0}, 22).offset.y, -22, 1e-3f);
}

TEST(TutorialUIWithoutOverlays, CallsDoNothingAndLogNothing) {
    TestWorld world;
    TutorialUI::ShowTutorialStep(Step::LevelUp);
    TutorialUI::HideAllTutorials(true);
    EXPECT_FALSE(TutorialUI::IsShowingTutorial());
    EXPECT_EQ(world.log.Count("", engine::LogLevel::Error), 0);
}

}  // namespace
