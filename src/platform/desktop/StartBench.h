#pragma once
#include "game/cli/CommandLine.h"

namespace platform {

class GlContext;
class GlRenderBackend;

// The benchmarks' drawing: a hidden GL context and the backend on an offscreen target of the
// size; false, saying why on stderr, when there is none.
bool OpenBenchTarget(GlContext& gl, GlRenderBackend& backend, int width, int height);

// `spinward bench start`: the game's start on the real GL context, offscreen at 720 x 1280 on a
// fresh save, from building the game to its first frame finished; the share of it spent making
// the card and king pictures.
int RunStartBench(const game::cli::Options& options);

}  // namespace platform
