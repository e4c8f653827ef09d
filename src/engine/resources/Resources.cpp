/*
 * Maps resource paths to JSON files below one data folder and holds the process-wide state behind
 * Load: the folder, the error list and the asset cache. Load checks the path, looks in the cache,
 * and on a miss has ReadJson find, read and parse the file before an AssetReader fills the asset.
 * Faults on the way go through Report, which both stores and logs them.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::filesystem::path DefaultDataFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Without the link, the folder is "data" relative to the current working directory.
    if (ec || exe.empty()) return "data";
    return exe.parent_path() / "data";
}

std::filesystem::path& Folder() {
    static std::filesystem::path folder = DefaultDataFolder();
    return folder;
}

std::vector<std::string>& ErrorList() {
    static std::vector<std::string> errors;
    return errors;
}

}  // namespace

const std::filesystem::path& Resources::DataFolder() {
    return Folder();
}

// Load's cache key contains the file's path, so a resource path asked for again under a different
// folder is read from there.
void Resources::SetDataFolder(const std::filesystem::path& folder) {
    Folder() = folder;
}

std::filesystem::path Resources::FileOf(std::string_view path) {
    return Folder() / (std::string(path) + ".json");
}

bool Resources::ValidPath(std::string_view path) {
    // A leading '/' would make the path absolute, and joining it to the data folder would then
    // discard that folder.
    bool ok = !path.empty() && path.front() != '/' && path.find('\\') == std::string_view::npos;
    for (const auto& part : std::filesystem::path(std::string(path))) {
        // "Cards/" fails here, since its trailing slash yields an empty last part.
        ok = ok && part != "." && part != ".." && !part.empty();
    }
    if (!ok) Report(DisplayName(path) + ": is not a valid resource path");
    return ok;
}

std::string Resources::DisplayName(std::string_view path) {
    return std::string(path) + ".json";
}

// An invalid path is reported as an error, while a file that is not there just gives false.
bool Resources::Exists(std::string_view path) {
    if (!ValidPath(path)) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(FileOf(path), ec);
}

bool Resources::ReadJson(const std::filesystem::path& file, std::string_view path, std::optional<Json>& out) {
    if (!Exists(path)) return false;
    const std::optional<std::string> text = ReadTextFile(file.string());
    if (!text) {
        Report(DisplayName(path) + ": cannot be read");
        return false;
    }
    std::string fault;
    out = ParseJson(*text, &fault);
    if (!out) {
        Report(DisplayName(path) + ": " + fault);
        return false;
    }
    return true;
}

std::vector<std::string> Resources::ListFolder(std::string_view folder) {
    std::vector<std::string> names;
    std::error_code ec;
    std::filesystem::directory_iterator it(Folder() / std::string(folder), ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::filesystem::path& p = it->path();
        if (p.extension() == ".json" && it->is_regular_file(ec)) names.push_back(p.stem().string());
    }
    // Directory iteration has no set order, so sorting makes it the same on each run.
    std::sort(names.begin(), names.end());
    for (std::string& name : names) name = std::string(folder) + "/" + name;
    return names;
}

const std::vector<std::string>& Resources::Errors() {
    return ErrorList();
}
void Resources::ClearErrors() {
    ErrorList().clear();
}

void Resources::Report(const std::string& error) {
    ErrorList().push_back(error);
    Log::Error(error);
}

// Each shared_ptr<void> keeps the deleter of the type it was made with. The key starts with the
// type's name, which is what makes Load's static_cast valid; one file loaded as two types gets two
// entries.
std::map<std::string, std::shared_ptr<void>>& Resources::Cache() {
    static std::map<std::string, std::shared_ptr<void>> cache;
    return cache;
}

}  // namespace engine
