#pragma once
// The headless commands the bot plays: `sim` (whole battles, back to back, with a report) and
// `bench battle` (one fixed battle, timed).
#include <string>
#include <vector>

#include "game/cli/CommandLine.h"

namespace game::sim {

struct SimOptions {
    int battles = 1;
    int level = 0;         // from 1; 0 keeps the save's level
    std::string king;      // empty keeps the save's king
    std::string jsonFile;  // empty: no JSON report
};

// Reads the sim command's own arguments; false with the message in `error` on a fault.
bool ParseSimArgs(const std::vector<std::string>& args, SimOptions& out, std::string& error);

// Without --save-dir the battles play on a fresh temporary save, removed at the end.
int RunSim(const cli::Options& options);
int RunBattleBench(const cli::Options& options);

}  // namespace game::sim
