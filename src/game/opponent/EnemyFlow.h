#pragma once
// What the opponent asks of the game flow: the card the player picks after a wave, the wave counter
// and its wave-complete popup, and the resume of a battle. Whether the battle is being played and
// its end go through KingBattle, which the game flow fills in for the kings as well. Unset answers
// are neutral (nothing is shown, no card is offered), as tests and headless sims want them.
#include <functional>

#include "engine/core/Event.h"

namespace game {

struct EnemyFlow {
    // The player picks a card; the flow resumes the battle afterwards.
    static inline std::function<void()> giveCard;
    // The wave counter shows wave `wave` (from 1) of `total`.
    static inline std::function<void(int wave, int total)> showWaveCounter;
    // The wave counter's popup in its wave-complete form.
    static inline std::function<void()> showWaveComplete;
    // Raised when the battle resumes after a card choice; the wave clock restarts.
    static inline engine::Event<> onGameResumed;

    static void GiveCard() {
        if (giveCard) giveCard();
    }
    static void ShowWaveCounter(int wave, int total) {
        if (showWaveCounter) showWaveCounter(wave, total);
    }
    static void ShowWaveComplete() {
        if (showWaveComplete) showWaveComplete();
    }

    // Every hook by name: what Reset clears and what the composed game must bind.
    template <typename Visit>
    static void ForEachHook(Visit&& visit) {
        visit("giveCard", giveCard);
        visit("showWaveCounter", showWaveCounter);
        visit("showWaveComplete", showWaveComplete);
    }

    // Back to the neutral answers (between tests).
    static void Reset() {
        ForEachHook([](const char*, auto& hook) { hook = nullptr; });
        onGameResumed.Clear();
    }
};

}  // namespace game
