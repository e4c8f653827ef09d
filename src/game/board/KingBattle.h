#pragma once
// What the king tile asks of the battle around it: whether the battle is being played, whether the
// opponent's current wave is its last, the end of the battle, the battle start, the king
// talents and the animators. The game flow, the opponent and the talent cards fill these in; unset answers
// are neutral (playing, not the last wave, no talents owned), as tests and headless sims want them.
#include <functional>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {
class Node;
}

namespace game {

struct KingBattle {
    static inline std::function<bool()> isPlaying;
    static inline std::function<bool()> isLastWave;
    // Ends the battle; false: the player lost.
    static inline std::function<void(bool didWin)> gameOver;
    // The king talent sums, 1 when no talent is owned.
    static inline std::function<float()> hpMultiplier;
    static inline std::function<float()> attackSpeedMultiplier;
    // Raised when a battle starts; the king starts spinning.
    static inline engine::Event<> onGameStarted;
    // Plays a named state on the animator of the object.
    static inline std::function<void(engine::Node* animator, std::string_view state)> playState;

    static bool IsPlaying() { return !isPlaying || isPlaying(); }
    static bool IsLastWave() { return isLastWave && isLastWave(); }
    static void GameOver(bool didWin) {
        if (gameOver) gameOver(didWin);
    }
    static void PlayState(engine::Node* animator, std::string_view state) {
        if (playState) playState(animator, state);
    }
    static float HpMultiplier() { return hpMultiplier ? hpMultiplier() : 1.0f; }
    static float AttackSpeedMultiplier() { return attackSpeedMultiplier ? attackSpeedMultiplier() : 1.0f; }

    // Every hook by name: what Reset clears and what the composed game must bind.
    template <typename Visit>
    static void ForEachHook(Visit&& visit) {
        visit("isPlaying", isPlaying);
        visit("isLastWave", isLastWave);
        visit("gameOver", gameOver);
        visit("hpMultiplier", hpMultiplier);
        visit("attackSpeedMultiplier", attackSpeedMultiplier);
        visit("playState", playState);
    }

    // Back to the neutral answers (between tests).
    static void Reset() {
        ForEachHook([](const char*, auto& hook) { hook = nullptr; });
        onGameStarted.Clear();
    }
};

}  // namespace game
