#pragma once
// The bottom bar overlay: switches between the menu (Home), the talent cards (Deck) and the
// leaderboard, shows which buttons are locked and when a locked one unlocks, and lights a dot on
// Deck when a talent card can be drawn and on the leaderboard when a new division was reached.
// Unlocked buttons are stored in PlayerData::BottomBarUI::unlockedButtons.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Handle.h"
#include "framework/ui/UIElements.h"
#include "game/save/PlayerData.h"
#include "game/screens/menu/BottomBarButton.h"

namespace engine {
class Animator;
class Label;
class Node;
class Scene;
}  // namespace engine

namespace game {

class BottomBarUI : public framework::UI_Overlay {
public:
    using Buttons = BottomBarButtons;
    static constexpr int kButtonCount = 5;

    engine::Handle<BottomBarButton> homeButton;
    engine::Handle<BottomBarButton> deckBtn;
    engine::Handle<BottomBarButton> shopBtn;
    engine::Handle<BottomBarButton> leaderboardBtn;
    engine::Handle<BottomBarButton> trophyRoadBtn;
    engine::Handle<engine::Animator> unlockAtLevelNotification;
    engine::Handle<engine::Label> unlockAtLevelNotificationText;

    static inline engine::Event<> OnClickedDeckButton;
    static inline PlayerData::BottomBarUI::UnlockedButtons& unlockedButtons =
        PlayerData::BottomBarUI::unlockedButtons;

    // Builds the bar's widgets on an element node of the game's canvas.
    static void Build(engine::Scene& scene, engine::Node* element);

    void ClickedHome();
    void ClickeDeck();
    void ClickedLeaderboard();
    void ClickedTrophyRoad();
    // A press on the shop shows its bubble, as the trophy road does.
    void ClickedShop();

    void SetSelectedButton(Buttons button);
    void SetOnlyButtonActive(Buttons button);
    void SetAllButtonsActive(bool active);
    void TryUnlockButton(BottomBarButton* btn, Buttons type);
    void LevelledUp();
    bool CanLevelUp();
    static bool CanUnlockButton(const BottomBarButton* btn, Buttons type);
    static bool IsButtonLocked(Buttons type);
    static int GetUnlockLevel(Buttons type);
    // What the bubble over a locked button says. The shop and the trophy road have no screen
    // yet and no level unlocks them (IsButtonLocked), so they say so instead of naming the level
    // they were once planned for.
    static constexpr const char* kComingSoon = "Coming soon";
    static std::string UnlockText(Buttons type);
    void ShowUnlocksAtLevel(float x, Buttons type);
    void ShowUnlocksAtLevel(float x, const std::string& text);
    void GiveRewards(const std::function<void()>& onDone);

    // What the player sees.
    BottomBarButton* ButtonOf(Buttons type) const;
    bool IsLockedShown(Buttons type) const;
    bool DotShown(Buttons type) const;
    bool BubbleShown() const;
    std::string BubbleText() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Back from the Deck or the leaderboard goes Home, as the Home button does; from Home it is
    // left to the game.
    bool OnBack() override;

private:
    void SetNotification(BottomBarButton* btn, Buttons type);
    void RefreshNotifications();
    void SetButton(BottomBarButton* btn, Buttons type, bool isSelected, bool isLocked);
    void SetButtonForce(BottomBarButton* btn, Buttons type, bool isSelected, bool isLocked);
    static bool Holds(Buttons type);
    void ShowBubble();
    // The button's centre on the canvas, in reference units from the left.
    static float ButtonX(const BottomBarButton* btn);

    int playerDataSub_ = 0;
    bool subscribed_ = false;
};

}  // namespace game
