/*
 * Switches the hint overlays on and off by step and connects them to the board and the hand. The
 * static calls look up the scene's tutorial, then the step's entry, whose Show and Hide switch the
 * overlay node, play its animator state and freeze time if the step asks for it. Awake hands these
 * calls to the Grid and HandTutorial hooks, and OnDestroy clears them.
 */
#include "game/tutorial/TutorialUI.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Animator.h"
#include "framework/routines/RoutineHelper.h"
#include "game/board/Grid.h"
#include "game/cards/HandTutorial.h"
#include "game/tutorial/TutorialLevelUpBuilding.h"

namespace game {
namespace {

// The scene's tutorial without the error the scene singleton logs when there is none.
TutorialUI* Current() {
    engine::Scene* scene = engine::Scene::Current();
    return scene && scene->FindComponent<TutorialUI>(true) ? TutorialUI::Instance() : nullptr;
}

}  // namespace

bool TutorialUI::TutorialStepData::Show() {
    engine::Node* n = stepObject.Get();
    if (!n || n->ActiveSelf()) return false;
    // A hide still waiting for its animation must not switch the step off again.
    framework::RoutineHelper::StopRoutine(hideRoutine_);
    n->SetActive(true);
    if (engine::Animator* a = anim.Get()) a->Play(showClipName);
    if (shouldPauseGame) {
        // Read before the freeze: at speed 2 this keeps 2, the scale goes to 0, and a hide without
        // animation sets 2 again if the scale is still 0.
        pausedTimeScale_ = engine::Time::timeScale();
        engine::Time::SetTimeScale(0);
    }
    return true;
}

bool TutorialUI::TutorialStepData::Hide(bool forceHide) {
    engine::Node* n = stepObject.Get();
    if (!n || !n->ActiveSelf()) return false;
    // During a hide animation the node is still active, so a second hide gets this far; the
    // waiting switch-off is dropped and this call decides anew.
    framework::RoutineHelper::StopRoutine(hideRoutine_);
    engine::Animator* a = anim.Get();
    if (forceHide) {
        n->SetActive(false);
    } else if (!a || hideClipName.empty()) {
        n->SetActive(false);
        // Gives back what the step froze, unless someone set a time scale of their own meanwhile
        // (a placement phase stays frozen, a resumed battle keeps its speed).
        if (shouldPauseGame && engine::Time::timeScale() == 0) engine::Time::SetTimeScale(pausedTimeScale_);
    } else {
        a->Play(hideClipName);
        const engine::Animator::State* state = a->FindState(hideClipName);
        // A hide state the animator doesn't know gives length 0, so the overlay is still switched
        // off, just without a wait.
        const float length = state ? state->duration : 0;
        // On the animator's own clock: the overlay goes when its animation has played, also while
        // the game is frozen for card placement.
        engine::Handle<engine::Node> object = stepObject;
        hideRoutine_ = framework::RoutineHelper::DelayedCall(
            length,
            [object] {
                if (engine::Node* o = object.Get()) o->SetActive(false);
            },
            a->useUnscaledTime);
    }
    return true;
}

TutorialUI::TutorialStepData* TutorialUI::Find(TutorialStep step) {
    for (TutorialStepData& data : tutorialSteps)
        if (data.tutorialStep == step) return &data;
    return nullptr;
}

void TutorialUI::ShowTutorialStep(TutorialStep step) {
    TutorialUI* ui = Current();
    if (!ui) return;
    // Forced, so no other overlay lingers beside the new one. It also switches off the requested
    // step itself if it was shown, so Show below starts it afresh and doesn't return false.
    HideAllTutorials(true);
    if (TutorialStepData* data = ui->Find(step)) data->Show();
    ui->currentActiveStep = step;
}

void TutorialUI::HideTutorialStep(TutorialStep step, bool force) {
    TutorialUI* ui = Current();
    if (!ui) return;
    if (TutorialStepData* data = ui->Find(step)) data->Hide(force);
    if (ui->currentActiveStep == step) ui->currentActiveStep = TutorialStep::None;
}

void TutorialUI::HideAllTutorials(bool force) {
    if (TutorialUI* ui = Current())
        for (TutorialStepData& data : ui->tutorialSteps) data.Hide(force);
}

// A step still playing its hide animation counts as showing, since its node stays active until the
// delayed call.
bool TutorialUI::IsShowingTutorial() {
    TutorialUI* ui = Current();
    if (!ui) return false;
    for (const TutorialStepData& data : ui->tutorialSteps)
        if (const engine::Node* n = data.stepObject.Get(); n && n->ActiveSelf()) return true;
    return false;
}

engine::Node* TutorialUI::StepObject(TutorialStep step) {
    TutorialUI* ui = Current();
    TutorialStepData* data = ui ? ui->Find(step) : nullptr;
    return data ? data->stepObject.Get() : nullptr;
}

void TutorialUI::Awake() {
    SingletonScene::Awake();
    Grid::tutorial.isShowing = [] { return IsShowingTutorial(); };
    Grid::tutorial.showLevelUp = [](engine::Vec3 worldPosition) {
        // Shown first, positioned second: enabling the overlay runs Place, which would put the
        // finger back at the offsetX and offsetY distance.
        ShowTutorialStep(TutorialStep::LevelUp);
        if (engine::Node* n = StepObject(TutorialStep::LevelUp))
            if (auto* overlay = n->GetComponent<TutorialLevelUpBuilding>())
                overlay->SetPosition(worldPosition);
    };
    Grid::tutorial.hideAll = [] { HideAllTutorials(false); };
    HandTutorial::showDragCardToGrid = [] { ShowTutorialStep(TutorialStep::DragCardToGrid); };
    HandTutorial::hideLevelUp = [] { HideTutorialStep(TutorialStep::LevelUp, false); };
}

void TutorialUI::OnDestroy() {
    Grid::tutorial = {};
    HandTutorial::Reset();
    SingletonScene::OnDestroy();
}

}  // namespace game
