#pragma once
// `spinward balance`: the bot plays battles for each king at each level asked, in worker
// processes, and writes the balance report (Markdown, JSON and a plot) into a folder.
#include "game/cli/CommandLine.h"

namespace game::sim {

int RunBalance(const cli::Options& options);

}  // namespace game::sim
