#pragma once
// `spinward replay FILE --watch`: the recorded battle played in a window, at the speed it was played.
#include "game/cli/CommandLine.h"
#include "game/replay/Replay.h"

namespace platform {

int RunReplayWatch(const game::cli::Options& options, const game::replay::Replay& replay);

}  // namespace platform
