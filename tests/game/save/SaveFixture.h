#pragma once
// Tests of the save run on a store of their own: a fresh memory store, or the real SQLite file in
// a temporary folder. Either way every entry's cache is dropped, so no test sees another's values.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/SqliteStore.h"
#include "game/save/SaveLocation.h"
#include "support/TempDir.h"

class MemorySaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        store = std::make_shared<engine::MemoryStore>();
        game::UseStore(store);
    }
    void TearDown() override {
        game::UseStore(nullptr);
        engine::Log::SetQuiet(false);
    }

    std::shared_ptr<engine::MemoryStore> store;
    engine::Log::Capture log;
};

class SqliteSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        Reopen();
    }
    void TearDown() override {
        game::UseStore(nullptr);
        game::SaveLocation::SetFolder("");
        engine::Log::SetQuiet(false);
    }
    // Closes the file and opens it again, as a restart of the game does.
    void Reopen() {
        game::UseStore(nullptr);
        store.reset();
        engine::SqliteStore::OpenResult opened = engine::SqliteStore::Open(Path());
        ASSERT_TRUE(opened.store) << opened.message;
        store = std::shared_ptr<engine::KeyValueStore>(std::move(opened.store));
        game::UseStore(store);
        game::SaveLocation::SetFolder(dir.Path().string());
    }
    std::string Path() const { return (dir.Path() / "save.db").string(); }
    // The stored text of an entry, or "<absent>".
    std::string Stored(const std::string& id) {
        const std::string key = "PlayerData:" + id;
        return store->HasKey(key) ? store->GetString(key, "<not a string>") : "<absent>";
    }

    testing_support::TempDir dir;
    std::shared_ptr<engine::KeyValueStore> store;
    engine::Log::Capture log;
};
