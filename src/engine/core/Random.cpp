/*
 * Holds four words of generator state and the seed they were made from, shared by the whole
 * process. Seed spreads one number over the words with SplitMix, and every draw, whole or
 * fractional, goes through NextBits, which advances them. Saving and restoring copies seed and
 * words together, so the draws continue from the same place.
 */
#include "engine/core/Random.h"

#include <chrono>
#include <random>

#include "engine/core/RandomState.h"

namespace engine {
namespace {

uint64_t seedValue = 1;
uint64_t state[4];

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
// Seeds at start-up, because from four zero words NextBits would return 0 forever.
struct Init {
    Init() { Random::Seed(1); }
} init;

}  // namespace

uint64_t Random::FreshSeed() {
    std::random_device device;
    const uint64_t high = device(), low = device();
    const uint64_t clock = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    return ((high << 32) | low) ^ clock;
}

void Random::Seed(uint64_t seed) {
    seedValue = seed;
    uint64_t x = seed;
    for (auto& s : state) s = SplitMix(x);
}

uint64_t Random::CurrentSeed() { return seedValue; }

RandomState SaveRandomState() {
    RandomState s;
    s.seed = seedValue;
    for (int i = 0; i < 4; ++i) s.words[i] = state[i];
    return s;
}

void RestoreRandomState(const RandomState& s) {
    seedValue = s.seed;
    for (int i = 0; i < 4; ++i) state[i] = s.words[i];
}

uint64_t Random::NextBits() {
    const uint64_t result = Rotl(state[1] * 5, 7) * 9;
    const uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 45);
    return result;
}

// The top 24 bits fit a float exactly, so the largest result is 16777215/16777216, still below 1.
float Random::Value() { return static_cast<float>(NextBits() >> 40) * (1.0f / 16777216.0f); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(NextBits() % span));
}

float Random::Range(float min, float max) {
    const float v = min + (max - min) * Value();
    // Rounding can lift the sum to max, which the range excludes.
    return v < max ? v : min;
}

}  // namespace engine
