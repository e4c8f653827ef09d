#pragma once
// The arguments of `spinward balance`: which levels and kings, how many battles of each, over how
// many worker processes, and where the report goes.
#include <string>
#include <vector>

namespace game::sim {

struct BalanceOptions {
    std::vector<int> levels;         // from 1, ascending, no repeats
    std::vector<std::string> kings;  // empty: every king of the catalogue
    int battles = 50;                // per king and level
    int jobs = 0;                    // worker processes; 0: one per core
    std::string outDir = "balance";
};

// "3", "1-16" or a list of both ("1-3,10"); false for anything else or a level below 1.
bool ParseLevelRange(const std::string& text, std::vector<int>& out);

// Reads the balance command's own arguments; false with the message in `error` on a fault.
bool ParseBalanceArgs(const std::vector<std::string>& args, BalanceOptions& out, std::string& error);

}  // namespace game::sim
