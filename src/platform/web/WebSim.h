#pragma once
// The page's sim mode (index.html?sim=SEED, and &level=L): the bot plays one battle headless inside
// the page, on a fresh save in memory (the player's stored one is not touched), exactly as
// `spinward sim --battles 1 --seed SEED [--level L]` does natively, but every touch it makes goes through the browser's
// touch events, in step with the frames; the battle's line is printed to the console, so the
// browser build's battle can be compared with the native one.
#include <cstdint>

namespace platform::web {

// A level from 1; 0 plays the fresh save's first.
void RunSim(uint64_t seed, int level);

}  // namespace platform::web
