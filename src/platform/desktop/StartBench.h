#pragma once
#include "game/cli/CommandLine.h"

namespace platform {

// `spinward bench start`: the game's start on the real GL context, offscreen at 720 x 1280 on a
// fresh save, from building the game to its first frame finished; the share of it spent making
// the card and king pictures.
int RunStartBench(const game::cli::Options& options);

}  // namespace platform
