#pragma once
// The hint overlays that teach the board moves, shown and hidden by step. A step is a prepared
// overlay node with optional show and hide animator states; a step may freeze the game while it is
// shown. The board and the hand decide when a step runs; without a TutorialUI in the scene every
// call quietly does nothing (tests and tools run without the overlays).
//
//   TutorialUI::ShowTutorialStep(TutorialUI::TutorialStep::DragCardToGrid);
//   TutorialUI::HideTutorialStep(TutorialUI::TutorialStep::LevelUp, false);
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Handle.h"
#include "framework/singletons/SingletonScene.h"

namespace engine {
class Animator;
class Node;
class Scene;
}  // namespace engine

namespace game {

class TutorialUI : public framework::SingletonScene<TutorialUI> {
public:
    enum class TutorialStep : int { None = 0, DragCardToGrid = 1, LevelUp = 2 };

    struct TutorialStepData {
        TutorialStep tutorialStep = TutorialStep::None;
        // The overlay; active means shown.
        engine::Handle<engine::Node> stepObject;
        engine::Handle<engine::Animator> anim;
        std::string showClipName;
        std::string hideClipName;
        bool shouldPauseGame = false;

        // False when the step is already shown.
        bool Show();
        // False when the step is not shown. A forced hide deactivates at once; otherwise the hide
        // state plays first when there is one.
        bool Hide(bool forceHide);

    private:
        engine::RoutineHandle hideRoutine_;
        // The time scale the step froze, given back by its plain hide.
        float pausedTimeScale_ = 1;
    };

    std::vector<TutorialStepData> tutorialSteps;
    TutorialStep currentActiveStep = TutorialStep::None;

    static void ShowTutorialStep(TutorialStep step);
    static void HideTutorialStep(TutorialStep step, bool force);
    static void HideAllTutorials(bool force);
    static bool IsShowingTutorial();

    // The step's overlay node, or null (for screens and tests that look at it).
    static engine::Node* StepObject(TutorialStep step);

    // Answers the board's tutorial hooks while this is the scene's tutorial.
    void Awake() override;
    void OnDestroy() override;
    void OnValueChanged() override {}

private:
    TutorialStepData* Find(TutorialStep step);
};

// The tutorial's node with both overlays under `parent` (the canvas, in front of the popups).
TutorialUI* BuildTutorialUI(engine::Scene& scene, engine::Node* parent);

}  // namespace game
