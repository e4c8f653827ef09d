/*
 * Checks a store that keeps typed entries as prefixed texts in a page's text storage and goes over
 * to memory when that storage refuses a write or is absent. The fixture hands the store a
 * map-backed storage but keeps a raw pointer to it, so tests can read the exact texts, plant
 * damaged ones or switch on refusal. Another page's entry sits beside the game's and must be
 * neither listed nor deleted.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/storage/BrowserStore.h"
#include "support/MapTextStorage.h"

using namespace engine;
using testing_support::MapTextStorage;

namespace {

// At namespace scope so that the captureless hook in SetUp can count into it.
int refusals = 0;

class BrowserStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        refusals = 0;
        BrowserStore::onRefused = [] { ++refusals; };
        auto owned = std::make_unique<MapTextStorage>();
        storage = owned.get();
        // Another page of the same site keeps its own entries beside the game's.
        storage->texts["other-app:score"] = "12";
        store = std::make_unique<BrowserStore>(std::move(owned));
    }
    void TearDown() override {
        BrowserStore::onRefused = nullptr;
        Log::SetQuiet(false);
    }

    MapTextStorage* storage = nullptr;  // owned by the store until it goes to memory
    std::unique_ptr<BrowserStore> store;
};

}  // namespace

TEST_F(BrowserStoreTest, EntriesAreTypedTextsUnderThePrefixWrittenAtOnce) {
    store->SetInt("selectedLevelIdx", 3);
    store->SetFloat("volume", 0.1f);
    store->SetString("name", "Ærø");
    EXPECT_EQ(storage->texts["spinward:selectedLevelIdx"], "int:3");
    // Nine significant digits restore any float exactly, so 0.1f is stored as 0.100000001 and not
    // as 0.1.
    EXPECT_EQ(storage->texts["spinward:volume"], "float:0.100000001");
    EXPECT_EQ(storage->texts["spinward:name"], "string:Ærø");
    ASSERT_EQ(store->Entries().size(), 3u);  // the other page's entry is not the game's
}

TEST_F(BrowserStoreTest, ADamagedTextReadsTheDefaultAndStaysAsItWas) {
    // Each text fails both as an int and as a float: no type, no value, trailing characters, a
    // number beyond 32 bits, or a type name that is unknown or in the wrong case.
    const char* damaged[] = {
        "",       "3",          "int",    "int:",    "int:abc", "int:7 ", "int:99999999999",
        "float:", "float:1.5x", "bool:1", "String:a"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        storage->texts["spinward:k"] = text;
        Log::Capture log;
        EXPECT_EQ(store->GetInt("k", -1), -1);
        EXPECT_EQ(store->GetFloat("k", -1.0f), -1.0f);
        EXPECT_TRUE(log.Contains("Save entry \"k\""));
        EXPECT_TRUE(store->Entries().empty());
        EXPECT_EQ(storage->texts["spinward:k"], text);
    }
}

TEST_F(BrowserStoreTest, ARefusedWriteKeepsTheGameGoingInMemoryAndSaysSoOnce) {
    store->SetInt("selectedLevelIdx", 2);
    storage->refuse = true;
    Log::Capture log;
    // The refused write itself must not be lost. The storage pointer is not used after it, since
    // the store owns the storage only until it goes to memory.
    store->SetString("name", "kept in memory");
    EXPECT_TRUE(store->InMemoryOnly());
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(log.Count("keeps its progress in memory only", LogLevel::Error), 1);
    // Everything written before and after reads back; only the browser no longer gets it.
    store->SetInt("selectedLevelIdx", 4);
    EXPECT_EQ(store->GetInt("selectedLevelIdx", 0), 4);
    EXPECT_EQ(store->GetString("name", ""), "kept in memory");
    EXPECT_EQ(store->Entries().size(), 2u);
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(log.Count("keeps its progress in memory only", LogLevel::Error), 1);
}

TEST_F(BrowserStoreTest, WithoutStorageItStartsInMemory) {
    BrowserStore none(nullptr);
    none.SetInt("a", 1);
    EXPECT_TRUE(none.InMemoryOnly());
    EXPECT_EQ(none.GetInt("a", 0), 1);
    EXPECT_EQ(none.Describe(), "memory");
    // A null storage counts as a refusal and reaches the same hook.
    EXPECT_EQ(refusals, 1);
}

TEST_F(BrowserStoreTest, DeleteAllLeavesOtherPagesEntries) {
    store->SetInt("a", 1);
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(storage->texts.size(), 1u);
    EXPECT_EQ(storage->texts["other-app:score"], "12");
}
