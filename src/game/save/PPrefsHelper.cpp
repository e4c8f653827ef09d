#include "game/save/PPrefsHelper.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/save/PersistentData.h"
#include "game/save/SaveLocation.h"

namespace game {

void PPrefsHelper::DeleteSavedPrefs() {
    engine::KeyValueStore& store = engine::Storage::Current();
    store.DeleteAll();
    store.Flush();
    // Without this the running game would keep showing, and on its next write store again,
    // values that are no longer saved.
    PersistentDataBase::ForgetAllCachedValues();
    if (const std::string& folder = SaveLocation::Folder(); !folder.empty()) {
        const std::filesystem::path worlds = std::filesystem::path(folder) / "Worlds";
        std::error_code ec;
        if (std::filesystem::is_directory(worlds, ec)) {
            std::filesystem::remove_all(worlds, ec);
            if (ec)
                engine::Log::Error("Could not delete folder \"" + worlds.string() + "\": " + ec.message());
        }
    }
    engine::Log::Warning("Deleted all player prefs!");
}

}  // namespace game
