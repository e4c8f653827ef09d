#pragma once
// The game's canvas controller: its screens by family, each member's name being the name of the
// element's node. It answers the game flow's canvas hooks while it is the instance.
#include <string_view>

#include "framework/ui/CanvasControllerBase.h"

namespace game {

enum class CanvasPanels : int { Main = 0, Ingame = 1, TalentCards = 2, Leaderboard = 3 };
enum class CanvasPopups : int {
    GameOver = 0,
    CardSelect = 1,
    NewCard = 2,
    ProfileSettings = 3,
    KingSelect = 4,
    UnlockNewKing = 5,
    TalentCardStat = 6,
    WaveCounter = 7,
    Settings = 8,
};
enum class CanvasOverlays : int { BottomBar = 0 };

class CanvasController
    : public framework::CanvasControllerBase<CanvasController, CanvasPanels, CanvasPopups, CanvasOverlays> {
public:
    using Panels = CanvasPanels;
    using Popups = CanvasPopups;
    using Overlays = CanvasOverlays;

    static constexpr int kPanelCount = 4;
    static constexpr int kPopupCount = 9;
    static constexpr int kOverlayCount = 1;

    static std::string_view Name(Panels panel);
    static std::string_view Name(Popups popup);
    static std::string_view Name(Overlays overlay);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
