/*
 * Connects the battle's screens to the rest of the game: their builders are registered with
 * GameScreens, and the callback slots of FlowHooks and EnemyFlow are filled. Hooks that need a
 * panel or popup look it up when they are called, so no pointer to a screen is kept here.
 */
#include "game/screens/ingame/IngameScreens.h"

#include "engine/scene/Node.h"
#include "game/analytics/Analytics.h"
#include "game/flow/FlowHooks.h"
#include "game/opponent/EnemyFlow.h"
#include "game/screens/ingame/GameOverPopup.h"
#include "game/screens/ingame/IngameUI.h"
#include "game/screens/ingame/VignetteFX.h"
#include "game/screens/ingame/WaveCounterPopup.h"
#include "game/tutorial/TutorialUI.h"
#include "game/ui/CanvasController.h"
#include "game/ui/GameCanvas.h"

namespace game {
namespace {

// The flow opens the popup first, then asks for the goal.
void InstallFlowHooks() {
    // When GetPopup finds nothing, the call is dropped, and the card selection that ShowLevelGoal
    // leads to does not follow from it.
    FlowHooks::showLevelGoal = [] {
        if (auto* popup = CanvasController::GetPopup<WaveCounterPopup>()) popup->ShowLevelGoal();
    };
    FlowHooks::showKingArrives = [] {
        if (auto* popup = CanvasController::GetPopup<WaveCounterPopup>()) popup->ShowKingArrives();
    };
    FlowHooks::showRestoreArmyText = [] {
        if (auto* panel = CanvasController::GetPanel<IngameUI>()) panel->ShowRestoreArmyText();
    };
    FlowHooks::battleStarted = [](int level) { Analytics::BattleStarted(level); };
    EnemyFlow::showWaveCounter = [](int wave, int total) {
        if (auto* panel = CanvasController::GetPanel<IngameUI>()) panel->UpdateWaveCounter(wave, total);
    };
    // Unlike the goal and king hooks, this one needs no popup opened beforehand: OpenWaveComplete
    // opens it itself.
    EnemyFlow::showWaveComplete = [] { WaveCounterPopup::OpenWaveComplete(); };
}

}  // namespace

void RegisterIngameScreens() {
    GameScreens::Register(CanvasPanels::Ingame, IngameUI::Build);
    GameScreens::Register(CanvasPopups::WaveCounter, WaveCounterPopup::Build);
    GameScreens::Register(CanvasPopups::GameOver, GameOverPopup::Build);
    GameScreens::RegisterLayer([](engine::Scene& scene, engine::Node* root) {
        VignetteFX::Build(scene, root);
        BuildTutorialUI(scene, root);
    });
    InstallFlowHooks();
}

}  // namespace game
