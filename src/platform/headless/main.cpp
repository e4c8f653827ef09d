// Headless front end: the game with a null renderer and null audio, driven from the command line.
#include <cstdio>
#include <string>

#include "engine/core/Random.h"
#include "game/cli/CommandLine.h"
#ifdef SPINWARD_DESKTOP
#include "game/replay/ReplayCommand.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/ReplayWatch.h"
#endif

int main(int argc, char** argv) {
    using namespace game::cli;
    const std::string program = "spinward";
    const ParseResult parsed = Parse(argc, argv);
    if (!parsed.ok) {
        std::fprintf(stderr, "%s: %s\n\n%s", program.c_str(), parsed.error.c_str(), Usage(program).c_str());
        return kExitUsage;
    }
    if (parsed.showHelp) {
        std::fputs(Usage(program).c_str(), stdout);
        return kExitOk;
    }
    if (parsed.showVersion) {
        std::printf("%s %s\n", program.c_str(), SPINWARD_VERSION);
        return kExitOk;
    }
    if (parsed.options.seed) engine::Random::Seed(*parsed.options.seed);
#ifdef SPINWARD_DESKTOP
    SetRenderBench(platform::RunRenderBench);
    game::replay::SetReplayWatch(platform::RunReplayWatch);
    // No command: the game in its window (or, with --screenshot, one picture of it).
    if (parsed.options.command.empty()) return platform::RunDesktop(parsed.options, program);
#else
    if (parsed.options.command.empty()) {
        std::fputs(Usage(program).c_str(), stdout);
        return kExitOk;
    }
#endif
    return RunCommand(parsed.options, program);
}
