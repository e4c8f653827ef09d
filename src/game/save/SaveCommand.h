#pragma once
// `spinward save dump [--json]` and `spinward save wipe [--yes]`. The dump only reads the file.
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "game/cli/CommandLine.h"

namespace game {

int RunSaveCommand(const cli::Options& options);

// One dump line: key, type and value separated by tabs. Backslash, tab and line breaks inside
// the key or value are written as \\, \t, \n, \r so every entry stays on its line; other control
// bytes (NUL, ESC, BEL, C1 controls) and bytes that are not UTF-8 as \xNN, so nothing in a save
// reaches the terminal as a command.
std::string DumpLine(const engine::StoreEntry& entry);
// Every entry as a JSON array of {"key", "type", "value"}, ASCII only.
std::string DumpJson(const std::vector<engine::StoreEntry>& entries);

}  // namespace game
