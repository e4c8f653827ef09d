#pragma once
// Where the save lives, decided in one place: the --save-dir option, else $SPINWARD_SAVE_DIR,
// else $XDG_DATA_HOME/spinward, else ~/.local/share/spinward.
#include <memory>
#include <string>

#include "engine/storage/KeyValueStore.h"

namespace game {

class SaveLocation {
public:
    static constexpr const char* kStoreFileName = "save.db";

    // The folder for the option (empty: the environment decides). Empty when nothing names one.
    static std::string Resolve(const std::string& saveDirOption);
    // Creates the folder when missing; false (with error set) when it cannot be made.
    static bool Ensure(const std::string& folder, std::string& error);
    static std::string StorePath(const std::string& folder);

    // The folder the game uses this run (set by OpenCurrentStore or SetFolder).
    static const std::string& Folder();
    static void SetFolder(std::string folder);

    // Start-up: resolve and create the folder, open its save file as the current store. When the
    // file cannot be used the game runs on a memory store (the reason is logged) and false is
    // returned.
    static bool OpenCurrentStore(const std::string& saveDirOption);
};

// Makes the store current and drops every entry's cached value, so nothing answers from the
// previous store.
void UseStore(std::shared_ptr<engine::KeyValueStore> store);

}  // namespace game
