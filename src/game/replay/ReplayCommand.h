#pragma once
// `spinward replay FILE [--watch]`: plays a recorded battle again and prints the line `sim` prints
// for it; exit 0 when it ends as recorded, 1 when it went another way, 2 for a file that cannot be
// played (damaged, not a replay, or from another version of the game or its content).
#include <functional>
#include <string>

#include "game/cli/CommandLine.h"
#include "game/replay/Replay.h"

namespace game::replay {

// The front end's per-frame work while a replay plays in its window (draw, present, keep time);
// false when the player closed the window. A front end that can draw sets it; --watch needs it.
using WatchFrame = std::function<bool()>;
using ReplayWatch = int (*)(const cli::Options& options, const Replay& replay);
void SetReplayWatch(ReplayWatch watch);

// Reads and checks a replay file; on a fault prints why and returns the exit code.
int LoadReplay(const std::string& path, Replay& out);
// Plays the replay in the scene (its loop given) until its result; per frame `frame` runs, when
// set. Prints the result line and returns the command's exit code.
int PlayReplay(const Replay& replay, engine::Scene& scene, engine::FrameLoop& loop, const WatchFrame& frame);

int RunReplay(const cli::Options& options);

}  // namespace game::replay
