#include "game/save/SaveCommand.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "engine/storage/SqliteStore.h"
#include "game/save/PPrefsHelper.h"
#include "game/save/SaveLocation.h"

namespace game {
namespace {

constexpr const char* kUsage = "usage: spinward [--save-dir DIR] save dump | save wipe [--yes]\n";

std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "spinward save: %s\n", message.c_str());
    return cli::kExitFailure;
}

// The save file's store: the current one when this process already holds it (its lock would
// refuse a second opening), else the file opened now.
std::shared_ptr<engine::KeyValueStore> OpenSave(const std::string& path) {
    if (engine::Storage::Current().Describe() == path) return engine::Storage::CurrentShared();
    engine::SqliteStore::OpenResult opened = engine::SqliteStore::Open(path);
    if (!opened.store) {
        Fail(opened.message);
        return nullptr;
    }
    return std::shared_ptr<engine::KeyValueStore>(std::move(opened.store));
}

int Dump(const std::string& path) {
    // Looking at a save that was never written creates nothing.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return cli::kExitOk;
    const std::shared_ptr<engine::KeyValueStore> store = OpenSave(path);
    if (!store) return cli::kExitFailure;
    for (const engine::StoreEntry& entry : store->Entries())
        std::fputs((DumpLine(entry) + "\n").c_str(), stdout);
    return cli::kExitOk;
}

bool Confirmed(const std::string& path) {
    std::fprintf(stdout, "Delete every saved entry in \"%s\"? This cannot be undone. Type yes to confirm: ",
                 path.c_str());
    std::fflush(stdout);
    std::string answer;
    if (!std::getline(std::cin, answer)) return false;
    return answer == "yes" || answer == "y";
}

int Wipe(const std::string& folder, const std::string& path, bool yes) {
    if (!yes) {
        if (!isatty(STDIN_FILENO))
            return Fail(
                "refusing to wipe the save without confirmation: stdin is not a terminal (pass --yes)");
        if (!Confirmed(path)) {
            std::fputs("Nothing was deleted.\n", stdout);
            return cli::kExitFailure;
        }
    }
    std::shared_ptr<engine::KeyValueStore> store = OpenSave(path);
    if (!store) return cli::kExitFailure;
    const std::shared_ptr<engine::KeyValueStore> previous = engine::Storage::CurrentShared();
    const std::string previousFolder = SaveLocation::Folder();
    SaveLocation::SetFolder(folder);
    UseStore(std::move(store));
    PPrefsHelper::DeleteSavedPrefs();
    UseStore(previous);
    SaveLocation::SetFolder(previousFolder);
    std::fprintf(stdout, "Deleted every saved entry in \"%s\".\n", path.c_str());
    return cli::kExitOk;
}

}  // namespace

std::string DumpLine(const engine::StoreEntry& entry) {
    return Escaped(entry.key) + "\t" + engine::StoreTypeName(entry.value.type) + "\t" +
           Escaped(entry.value.Text());
}

int RunSaveCommand(const cli::Options& options) {
    const std::vector<std::string>& args = options.args;
    const bool dump = args.size() == 1 && args[0] == "dump";
    const bool wipe =
        !args.empty() && args[0] == "wipe" && (args.size() == 1 || (args.size() == 2 && args[1] == "--yes"));
    if (!dump && !wipe) {
        std::fputs(kUsage, stderr);
        return cli::kExitUsage;
    }
    const std::string folder = SaveLocation::Resolve(options.saveDir);
    std::string error;
    if (!SaveLocation::Ensure(folder, error)) return Fail(error);
    const std::string path = SaveLocation::StorePath(folder);
    if (dump) return Dump(path);
    return Wipe(folder, path, args.size() == 2);
}

}  // namespace game
