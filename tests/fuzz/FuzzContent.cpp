// The content check on a copy of the shipped content with one file replaced: the input's first
// line names the file ("Tiles/Archers.json"), the rest is its new text. Whatever the text, the
// check answers with a fault or with nothing, and never crashes or hangs.
// Loaded assets stay for the whole run, keyed by their path, so each input is read through a
// folder name of its own (a link to the copy): the check reads every file again, and the run
// grows by one set of assets per input (keep runs to some thousands of inputs).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include <unistd.h>
#include <cstdlib>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/content/ContentCheck.h"

namespace fs = std::filesystem;

namespace {

fs::path& Copy() {
    static fs::path dir;
    return dir;
}

void Write(const fs::path& file, std::string_view text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    std::error_code ec;
    Copy() = fs::temp_directory_path(ec) / ("spinward-fuzz-content-" + std::to_string(::getpid()));
    fs::remove_all(Copy(), ec);
    fs::copy(fs::path(SPINWARD_SOURCE_DIR) / "data", Copy(), fs::copy_options::recursive, ec);
    if (ec) __builtin_trap();
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(Copy(), ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t eol = input.find('\n');
    if (eol == std::string_view::npos) return 0;
    const std::string name(input.substr(0, eol));
    // Only files the content already has: a path from the input must not leave the copy.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') return 0;
    const fs::path file = Copy() / name;
    std::error_code ec;
    if (file.extension() != ".json" || !fs::is_regular_file(file, ec)) return 0;
    const std::optional<std::string> original = engine::ReadTextFile(file.string());
    if (!original) return 0;
    Write(file, input.substr(eol + 1));
    static uint64_t inputs = 0;
    const fs::path view = Copy().string() + "-" + std::to_string(++inputs);
    fs::create_directory_symlink(Copy(), view, ec);
    engine::Resources::SetDataFolder(view);
    (void)game::CheckContent();
    fs::remove(view, ec);
    Write(file, *original);
    return 0;
}
