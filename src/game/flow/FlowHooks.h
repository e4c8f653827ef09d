#pragma once
// What the game flow asks of the parts of the game that are not part of it: the canvas controller
// (panels, popups, overlays), the in-battle interface, the camera, the hand of cards and the
// analytics service. Each part fills in its hooks when it exists; unset hooks do nothing, as tests
// and headless runs want them.
#include <functional>

namespace game {

struct FlowHooks {
    enum class Panels { Main, Ingame };
    enum class Popups { WaveCounter, CardSelect, NewCard, GameOver };
    enum class Overlays { BottomBar };
    enum class CameraView { MainMenu, PlaceCards, Battle };

    // --- canvas controller ---
    static inline std::function<void(Panels)> openPanel;
    static inline std::function<void(Popups)> openPopup;
    static inline std::function<void(Overlays)> openOverlay;
    static inline std::function<void()> closeAllOverlays;
    // The wave counter's level goal; it closes itself and opens the card selection.
    static inline std::function<void()> showLevelGoal;
    // The wave counter's notice that the battle goes on, after the last card of a placement phase.
    static inline std::function<void()> showKingArrives;

    // --- in-battle interface ---
    // The chosen game speed (1 or 2); the speed button sets it, the flow puts it back to 1.
    static inline float gameSpeed = 1;
    static inline std::function<void()> showRestoreArmyText;

    // --- camera; instant only for the menu view on the way back to the menu ---
    static inline std::function<void(CameraView, bool instant)> moveCamera;

    // --- hand of cards: destroyed on the way back to the menu, a fresh one is made on next use ---
    static inline std::function<void()> destroyHand;

    // --- analytics: a battle started, with the level number from 1 ---
    static inline std::function<void(int level)> battleStarted;

    static void OpenPanel(Panels p) {
        if (openPanel) openPanel(p);
    }
    static void OpenPopup(Popups p) {
        if (openPopup) openPopup(p);
    }
    static void OpenOverlay(Overlays o) {
        if (openOverlay) openOverlay(o);
    }
    static void CloseAllOverlays() {
        if (closeAllOverlays) closeAllOverlays();
    }
    static void ShowLevelGoal() {
        if (showLevelGoal) showLevelGoal();
    }
    static void ShowKingArrives() {
        if (showKingArrives) showKingArrives();
    }
    static void ShowRestoreArmyText() {
        if (showRestoreArmyText) showRestoreArmyText();
    }
    static void MoveCamera(CameraView view, bool instant = false) {
        if (moveCamera) moveCamera(view, instant);
    }
    static void DestroyHand() {
        if (destroyHand) destroyHand();
    }
    static void BattleStarted(int level) {
        if (battleStarted) battleStarted(level);
    }

    // Every hook by name: what Reset clears and what the composed game must bind.
    template <typename Visit>
    static void ForEachHook(Visit&& visit) {
        visit("openPanel", openPanel);
        visit("openPopup", openPopup);
        visit("openOverlay", openOverlay);
        visit("closeAllOverlays", closeAllOverlays);
        visit("showLevelGoal", showLevelGoal);
        visit("showKingArrives", showKingArrives);
        visit("showRestoreArmyText", showRestoreArmyText);
        visit("moveCamera", moveCamera);
        visit("destroyHand", destroyHand);
        visit("battleStarted", battleStarted);
    }

    // Back to the neutral answers (between tests).
    static void Reset() {
        ForEachHook([](const char*, auto& hook) { hook = nullptr; });
        gameSpeed = 1;
    }
};

}  // namespace game
