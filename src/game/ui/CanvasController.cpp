/*
 * Gives screen members their node names and lets the game flow open screens through FlowHooks.
 * Awake fills the hooks only in the controller that is the current instance, and OnDestroy empties
 * them only if it still is, so a second controller neither takes over nor clears the first one's
 * hooks.
 */
#include "game/ui/CanvasController.h"

#include "game/flow/FlowHooks.h"

namespace game {

// GameCanvas casts the numbers from 0 up to kPanelCount to members and names the nodes with this.
// A new panel needs a case here and a higher count; a value without a case gets an empty name.
std::string_view CanvasController::Name(Panels panel) {
    switch (panel) {
        case Panels::Main:
            return "Main";
        case Panels::Ingame:
            return "Ingame";
        case Panels::TalentCards:
            return "TalentCards";
        case Panels::Leaderboard:
            return "Leaderboard";
    }
    return "";
}

std::string_view CanvasController::Name(Popups popup) {
    switch (popup) {
        case Popups::GameOver:
            return "GameOver";
        case Popups::CardSelect:
            return "CardSelect";
        case Popups::NewCard:
            return "NewCard";
        case Popups::ProfileSettings:
            return "ProfileSettings";
        case Popups::KingSelect:
            return "KingSelect";
        case Popups::UnlockNewKing:
            return "UnlockNewKing";
        case Popups::TalentCardStat:
            return "TalentCardStat";
        case Popups::WaveCounter:
            return "WaveCounter";
        case Popups::Settings:
            return "Settings";
    }
    return "";
}

std::string_view CanvasController::Name(Overlays overlay) {
    switch (overlay) {
        case Overlays::BottomBar:
            return "BottomBar";
    }
    return "";
}

void CanvasController::Awake() {
    CanvasControllerBase::Awake();
    if (Current() != this) return;
    FlowHooks::openPanel = [](FlowHooks::Panels p) {
        Open(p == FlowHooks::Panels::Main ? Panels::Main : Panels::Ingame);
    };
    FlowHooks::openPopup = [](FlowHooks::Popups p) {
        switch (p) {
            case FlowHooks::Popups::WaveCounter:
                Open(Popups::WaveCounter);
                break;
            case FlowHooks::Popups::CardSelect:
                Open(Popups::CardSelect);
                break;
            case FlowHooks::Popups::NewCard:
                Open(Popups::NewCard);
                break;
            case FlowHooks::Popups::GameOver:
                Open(Popups::GameOver);
                break;
        }
    };
    // The flow's argument is ignored, as BottomBar is the one overlay in the enumeration.
    FlowHooks::openOverlay = [](FlowHooks::Overlays) { Open(Overlays::BottomBar); };
    FlowHooks::closeAllOverlays = [] {
        if (CanvasControllerCore* c = Current()) c->CloseAllOverlays();
    };
}

void CanvasController::OnDestroy() {
    // Tested before the base class's OnDestroy runs, while Current can still name this controller.
    if (Current() == this) {
        FlowHooks::openPanel = nullptr;
        FlowHooks::openPopup = nullptr;
        FlowHooks::openOverlay = nullptr;
        FlowHooks::closeAllOverlays = nullptr;
    }
    CanvasControllerBase::OnDestroy();
}

}  // namespace game
