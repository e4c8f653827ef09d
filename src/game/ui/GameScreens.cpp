#include "game/cards/CardScreens.h"
#include "game/screens/ingame/IngameScreens.h"
#include "game/screens/kings/KingScreens.h"
#include "game/screens/leaderboard/LeaderboardUI.h"
#include "game/screens/menu/BottomBarUI.h"
#include "game/screens/menu/MainUI.h"
#include "game/screens/talents/TalentCardScreens.h"
#include "game/ui/GameCanvas.h"
#include "game/ui/LeaveGamePopup.h"

namespace game {

// One line per screen, each registering its builder.
void RegisterGameScreens() {
    RegisterKingScreens();
    GameScreens::Register(CanvasPanels::Leaderboard, &LeaderboardUI::Build);
    RegisterTalentCardScreens();
    RegisterCardScreens();
    RegisterIngameScreens();
    GameScreens::Register(CanvasPanels::Main, MainUI::Build);
    GameScreens::Register(CanvasOverlays::BottomBar, BottomBarUI::Build);
    // Last, so the question stands in front of every other layer.
    GameScreens::RegisterLayer(LeaveGamePopup::Build);
}

}  // namespace game
