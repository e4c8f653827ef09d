#pragma once
// The page's sim mode (index.html?sim=SEED): the bot plays one battle headless inside the page, on
// a fresh save in memory (the player's stored one is not touched), exactly as `spinward sim
// --battles 1 --seed SEED` does natively; the battle's line is printed to the console, so the
// browser build's battle can be compared with the native one.
#include <cstdint>

namespace platform::web {

void RunSim(uint64_t seed);

}  // namespace platform::web
