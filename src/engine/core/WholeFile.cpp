/*
 * Writes to the path with ".part" added, renames that over the target, and removes the part file
 * if either step fails.
 */
#include "engine/core/WholeFile.h"

#include <fstream>
#include <system_error>

namespace engine {

bool WriteWholeFile(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    std::filesystem::path part = path;
    part += ".part";
    std::error_code ec;
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Pushes buffered bytes out now, so a failed write shows in the stream's state before the
        // rename.
        out.flush();
        if (!out) {
            error = "cannot write " + part.string();
            std::filesystem::remove(part, ec);
            return false;
        }
    }
    std::filesystem::rename(part, path, ec);
    if (ec) {
        error = "cannot rename " + part.string() + ": " + ec.message();
        std::filesystem::remove(part, ec);
        return false;
    }
    return true;
}

}  // namespace engine
