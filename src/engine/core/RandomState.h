#pragma once
// The generator's whole state, so a battle can start again from the very draw it started at.
#include <cstdint>

namespace engine {

struct RandomState {
    uint64_t seed = 0;  // the last seed given, as Random::CurrentSeed answers it
    uint64_t words[4] = {};
};

RandomState SaveRandomState();
void RestoreRandomState(const RandomState& state);

}  // namespace engine
