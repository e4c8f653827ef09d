#pragma once
// The one seeded generator behind every gameplay draw. The same seed and the same calls give the
// same numbers on every platform (xoshiro256**, with our own mapping to ranges).
#include <cstdint>

namespace engine {

class Random {
public:
    static void Seed(uint64_t seed);
    // A seed no two sessions share, for a player's game; tests, sims and pictures pass their own.
    static uint64_t FreshSeed();
    static uint64_t CurrentSeed();
    // Uniform fraction in [0, 1).
    static float Value();
    // Uniform integer in [min, max); min when the range is empty.
    static int Range(int min, int max);
    // Uniform float in [min, max).
    static float Range(float min, float max);
    static uint64_t NextBits();
};

}  // namespace engine
