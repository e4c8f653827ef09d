/*
 * Pairs each popup key with that class's static Build function, which is passed on here without
 * being called.
 */
#include "game/cards/CardScreens.h"

#include "game/cards/CardSelectPopup.h"
#include "game/cards/NewCardPopup.h"
#include "game/ui/GameCanvas.h"

namespace game {

void RegisterCardScreens() {
    GameScreens::Register(CanvasPopups::CardSelect, CardSelectPopup::Build);
    GameScreens::Register(CanvasPopups::NewCard, NewCardPopup::Build);
}

}  // namespace game
