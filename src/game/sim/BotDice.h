#pragma once
// The bot's own dice. A player's choices draw nothing from the game's generator, so the bot's
// must not either: a recorded battle holds the input only and plays back as it went.
#include <cstdint>

#include "engine/core/Random.h"
#include "engine/core/RandomState.h"

namespace game::sim {

class BotDice {
public:
    static void Seed(uint64_t seed) {
        const engine::RandomState game = engine::SaveRandomState();
        engine::Random::Seed(seed ^ kSalt);
        Own() = engine::SaveRandomState();
        engine::RestoreRandomState(game);
    }
    // Uniform fraction in [0, 1), from the bot's stream; the game's stays where it was.
    static float Value() {
        const engine::RandomState game = engine::SaveRandomState();
        engine::RestoreRandomState(Own());
        const float v = engine::Random::Value();
        Own() = engine::SaveRandomState();
        engine::RestoreRandomState(game);
        return v;
    }

private:
    static constexpr uint64_t kSalt = 0xb07d1ceull;
    static engine::RandomState& Own() {
        static engine::RandomState state = [] {
            const engine::RandomState game = engine::SaveRandomState();
            engine::Random::Seed(kSalt);
            const engine::RandomState own = engine::SaveRandomState();
            engine::RestoreRandomState(game);
            return own;
        }();
        return state;
    }
};

}  // namespace game::sim
