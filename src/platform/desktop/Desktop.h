#pragma once
// The desktop front end: an SDL2 window with an OpenGL ES 3.0 context, the frame loop, mouse and
// touch as pointers, the keyboard's keys (Escape: back, else quit). Also what needs a GL context
// without a window to look at: screenshots and the render benchmark, which pick SDL's offscreen
// driver (EGL, no display) when no display is there.
#include <string>

#include "game/cli/CommandLine.h"

namespace platform {

// `spinward` with no command: opens the window and plays; with --screenshot FILE renders the
// warm-up frames offscreen, writes the PNG and exits.
int RunDesktop(const game::cli::Options& options, const std::string& program);
// `spinward bench render [--units N] [--frames N]`.
int RunRenderBench(const game::cli::Options& options);

}  // namespace platform
