#pragma once
// The balance report's picture: the bot's win rate by level, one line per king, over the band
// the curve aims for. Drawn on the CPU with the game's font and written as a PNG.
#include <string>

#include "game/sim/BalanceReport.h"

namespace game::sim {

// False (with an error line) when the file cannot be written.
bool WriteBalancePlot(const BalanceReport& report, const std::string& path);

}  // namespace game::sim
