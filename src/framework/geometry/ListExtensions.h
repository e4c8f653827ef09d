#pragma once
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace framework {

struct ListExtensions {
    // Fisher-Yates from the end. Draws from the game's one seeded generator so that a seed replays
    // the same target and wave orders; lists of 0 or 1 items draw nothing.
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        int n = static_cast<int>(list.size());
        while (n > 1) {
            const int k = engine::Random::Range(0, n);
            --n;
            using std::swap;
            swap(list[k], list[n]);
        }
    }
};

}  // namespace framework
