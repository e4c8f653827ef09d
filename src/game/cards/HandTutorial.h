#pragma once
// The tutorial steps the hand shows and hides. The tutorial screens fill them in; unset, no
// tutorial shows (tests, and runs without the tutorial).
#include <functional>

namespace game {

struct HandTutorial {
    // The "DragCardToGrid" step, shown when the card selection opens for a player who never
    // placed a card.
    static inline std::function<void()> showDragCardToGrid;
    // The "LevelUp" step goes away once a dragged card is dropped or returned.
    static inline std::function<void()> hideLevelUp;

    static void ShowDragCardToGrid() {
        if (showDragCardToGrid) showDragCardToGrid();
    }
    static void HideLevelUp() {
        if (hideLevelUp) hideLevelUp();
    }
    // Every hook by name: what Reset clears and what the composed game must bind.
    template <typename Visit>
    static void ForEachHook(Visit&& visit) {
        visit("showDragCardToGrid", showDragCardToGrid);
        visit("hideLevelUp", hideLevelUp);
    }
    static void Reset() {
        ForEachHook([](const char*, auto& hook) { hook = nullptr; });
    }
};

}  // namespace game
