/*
 * Makes a uniquely named folder on construction and deletes it recursively on destruction; path_
 * stays empty when creation fails, and the destructor then has nothing to do.
 */
#include "game/save/TemporarySaveDir.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace game {

TemporarySaveDir::TemporarySaveDir() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) return;
    // mkdtemp replaces the six X characters in place, so it needs a writable string, which then
    // holds the real path.
    std::string pattern = (base / "spinward-sim-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
}

TemporarySaveDir::~TemporarySaveDir() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    if (ec)
        engine::Log::Warning("Save: cannot remove the temporary save folder " + path_ + ": " + ec.message());
}

}  // namespace game
