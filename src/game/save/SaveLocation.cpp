/*
 * Picks the folder that holds the save, opens the store in it and makes that store current.
 * OpenCurrentStore drives the rest: Resolve names a folder, Ensure creates it, StorePath names the
 * database and UseStore installs the result. When a step fails, a MemoryStore is installed
 * instead, so the game has a current store whether true or false comes back. Folder and SetFolder
 * share one string held inside FolderSlot. A browser build skips the folder steps and opens local
 * storage.
 */
#include "game/save/SaveLocation.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/MemoryStore.h"
#ifdef __EMSCRIPTEN__
#include "engine/storage/web/LocalStorage.h"
#else
#include "engine/storage/SqliteStore.h"
#endif
#include "game/save/PersistentData.h"

namespace game {
namespace fs = std::filesystem;

namespace {
// The string is built on first use, so a call made during another file's static initialisation
// still finds it constructed.
std::string& FolderSlot() {
    static std::string folder;
    return folder;
}
// An unset variable and one set to nothing both come back empty, so Resolve moves on to its next
// source in either case.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

#ifndef __EMSCRIPTEN__
// Renames the save (with its journal) to a free "save.damaged-<UTC time>[-N].db" beside it; the
// new name, or empty when it cannot be moved.
std::string KeepDamagedSave(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const fs::path folder = fs::path(path).parent_path();
    std::error_code ec;
    // The plain stamp is tried first, then the suffixes -1 to -99. When all hundred names are
    // taken the damaged file stays where it is and the caller gets an empty name.
    for (int n = 0; n < 100; ++n) {
        std::string name = std::string("save.damaged-") + stamp + (n ? "-" + std::to_string(n) : "") + ".db";
        const fs::path kept = folder / name;
        // A leftover journal also makes a name taken: SQLite pairs a journal with a database by
        // file name, so the moved save would otherwise sit beside a journal that is not its own.
        if (fs::exists(kept, ec) || fs::exists(kept.string() + "-wal", ec)) continue;
        // The database moves before its side files, so a failure here leaves the whole set
        // untouched under its old name.
        fs::rename(path, kept, ec);
        if (ec) return {};
        for (const char* side : {"-wal", "-shm"})
            if (fs::exists(path + side, ec)) fs::rename(path + side, kept.string() + side, ec);
        return kept.string();
    }
    return {};
}
#endif
}  // namespace

std::string SaveLocation::Resolve(const std::string& saveDirOption) {
    if (!saveDirOption.empty()) return saveDirOption;
    if (std::string dir = Env("SPINWARD_SAVE_DIR"); !dir.empty()) return dir;
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty() && fs::path(xdg).is_absolute())
        return (fs::path(xdg) / "spinward").string();
    if (std::string home = Env("HOME"); !home.empty())
        return (fs::path(home) / ".local" / "share" / "spinward").string();
    return {};
}

bool SaveLocation::Ensure(const std::string& folder, std::string& error) {
    if (folder.empty()) {
        error = "no save folder: set --save-dir, SPINWARD_SAVE_DIR, XDG_DATA_HOME or HOME";
        return false;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The return value of create_directories is no guide, as it is false for a folder that already
    // exists; the error code and the directory check decide instead.
    if (ec || !fs::is_directory(folder, ec)) {
        error = "cannot create the save folder \"" + folder + "\"" + (ec ? ": " + ec.message() : "");
        return false;
    }
    return true;
}

std::string SaveLocation::StorePath(const std::string& folder) {
    return (fs::path(folder) / kStoreFileName).string();
}

const std::string& SaveLocation::Folder() {
    return FolderSlot();
}
void SaveLocation::SetFolder(std::string folder) {
    FolderSlot() = std::move(folder);
}

bool SaveLocation::OpenCurrentStore(const std::string& saveDirOption) {
#ifdef __EMSCRIPTEN__
    // A page has no save folder: the browser keeps the entries.
    (void)saveDirOption;
    auto store = std::make_shared<engine::BrowserStore>(engine::web::OpenLocalStorage());
    const bool kept = !store->InMemoryOnly();
    UseStore(std::move(store));
    return kept;
#else
    const std::string folder = Resolve(saveDirOption);
    std::string error;
    if (!Ensure(folder, error)) {
        engine::Log::Error(error + ". This run keeps its progress in memory only.");
        UseStore(std::make_shared<engine::MemoryStore>());
        return false;
    }
    // Recorded before the open, so Folder names this folder even when the store then fails to open
    // and the run continues in memory.
    SetFolder(folder);
    const std::string path = StorePath(folder);
    engine::SqliteStore::OpenResult opened = engine::SqliteStore::Open(path);
    // Only damage moves the file aside. Any other open error leaves it in place and falls through
    // to the memory store below.
    if (opened.error == engine::SqliteStore::OpenError::Damaged) {
        // The player's progress may still be recovered from it: it moves aside unchanged and the
        // game goes on with a new save rather than writing into a broken one.
        if (const std::string kept = KeepDamagedSave(path); !kept.empty()) {
            // Copied because the second Open replaces the whole result, and the log line needs the
            // reason from the first.
            const std::string detail = opened.detail;
            opened = engine::SqliteStore::Open(path);
            if (opened.store)
                engine::Log::Error("The save file \"" + path + "\" is damaged (" + detail + "); it is kept as \"" +
                                   kept + "\" and this run starts a new save.");
        }
    }
    // Reached with no store in three cases: an error other than damage, a damaged file that could
    // not be moved, or a failed second open.
    if (!opened.store) {
        engine::Log::Error(opened.message);
        UseStore(std::make_shared<engine::MemoryStore>());
        return false;
    }
    UseStore(std::shared_ptr<engine::KeyValueStore>(std::move(opened.store)));
    return true;
#endif
}

void UseStore(std::shared_ptr<engine::KeyValueStore> store) {
    // The store is switched before the caches are cleared. In the reverse order, a read between
    // the two steps could cache a value from the old store again.
    engine::Storage::SetCurrent(std::move(store));
    PersistentDataBase::ForgetAllCachedValues();
}

}  // namespace game
