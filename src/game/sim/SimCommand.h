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

int RunSim(const cli::Options& options);
// A fresh folder under the system's temporary folder, so a run never touches the player's save;
// empty when none can be made.
std::string MakeTemporarySaveDir();
int RunBattleBench(const cli::Options& options);

}  // namespace game::sim
