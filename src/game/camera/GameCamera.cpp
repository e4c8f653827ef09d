/*
 * Connects the game flow to the camera controller with two captureless callbacks, then adds the
 * controller to the main camera's node. The callbacks look up their target on each call, so they
 * hold no pointer to `main`.
 */
#include "game/camera/GameCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "game/camera/CameraController.h"
#include "game/flow/FlowHooks.h"
#include "game/flow/GameManager.h"

namespace game {

CameraController* BuildGameCamera(engine::Camera& main) {
    FlowHooks::moveCamera = [](FlowHooks::CameraView view, bool instant) {
        // Looked up on every move, so a controller made again after its loss is found.
        CameraController* c = CameraController::Instance();
        // A move asked for while there is no controller is dropped, not kept for later.
        if (!c) return;
        switch (view) {
            case FlowHooks::CameraView::MainMenu:
                c->MainMenu(instant);
                break;
            case FlowHooks::CameraView::PlaceCards:
                c->PlaceCards();
                break;
            case FlowHooks::CameraView::Battle:
                c->SetBattleCam();
                break;
        }
    };
    CameraController::isMenuState = [] { return GameManager::State() == GameManager::GameState::Menu; };
    return main.node()->AddComponent<CameraController>();
}

}  // namespace game
