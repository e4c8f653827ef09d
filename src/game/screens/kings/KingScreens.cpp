/*
 * Registers a builder function with the game screens for four popup ids: king selection, king
 * unlock, profile settings and settings. Each builder is the popup class's static Build, which
 * fills the element node it is given.
 */
#include "game/screens/kings/KingScreens.h"

#include "game/screens/kings/KingSelectPopup.h"
#include "game/screens/kings/ProfileSettingsPopUp.h"
#include "game/screens/kings/SettingsPopup.h"
#include "game/screens/kings/UnlockKingPopup.h"
#include "game/ui/GameCanvas.h"

namespace game {

void RegisterKingScreens() {
    GameScreens::Register(CanvasPopups::KingSelect, &KingSelectPopup::Build);
    GameScreens::Register(CanvasPopups::UnlockNewKing, &UnlockKingPopup::Build);
    GameScreens::Register(CanvasPopups::ProfileSettings, &ProfileSettingsPopUp::Build);
    GameScreens::Register(CanvasPopups::Settings, &SettingsPopup::Build);
}

}  // namespace game
