/*
 * Ties each of the two talent card screen ids to the static Build function that fills its node,
 * through GameScreens::Register.
 */
#include "game/screens/talents/TalentCardScreens.h"

#include "game/screens/talents/TalentCardStatPopup.h"
#include "game/screens/talents/TalentCardsUI.h"
#include "game/ui/GameCanvas.h"

namespace game {

void RegisterTalentCardScreens() {
    GameScreens::Register(CanvasPanels::TalentCards, &TalentCardsUI::Build);
    GameScreens::Register(CanvasPopups::TalentCardStat, &TalentCardStatPopup::Build);
}

}  // namespace game
