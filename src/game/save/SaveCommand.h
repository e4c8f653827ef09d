#pragma once
// `spinward save dump` and `spinward save wipe [--yes]`.
#include <string>

#include "engine/storage/KeyValueStore.h"
#include "game/cli/CommandLine.h"

namespace game {

int RunSaveCommand(const cli::Options& options);

// One dump line: key, type and value separated by tabs. Backslash, tab and line breaks inside
// the key or value are written as \\, \t, \n, \r so every entry stays on its line.
std::string DumpLine(const engine::StoreEntry& entry);

}  // namespace game
