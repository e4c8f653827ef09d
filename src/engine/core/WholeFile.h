#pragma once
// Writes a file whole or not at all: the bytes go to a file beside it, which is then renamed over
// it, so a crash or a full disk leaves the old file (or none), never a cut one.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// False with the reason in `error` when the file could not be written; nothing is left behind.
bool WriteWholeFile(const std::filesystem::path& path, std::string_view bytes, std::string& error);

}  // namespace engine
