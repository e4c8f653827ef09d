/*
 * Runs one set of tests over the memory, SQLite and browser stores, so that typed reads, defaults,
 * replacement, ordering and deletion agree whichever one the game uses. The parameterised fixture
 * opens a new store for each test through the backend's function. The later tests deal with the
 * SQLite file alone: they prepare it through the store, through raw SQLite calls or as plain
 * bytes, open it again, and check the error, the message and the values. Where an open must not
 * write, they compare the folder's files and bytes before and after. A writable store holds its
 * file exclusively, so each test closes one before anything else opens the same path.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/BrowserStore.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/SqliteStore.h"
#include "support/MapTextStorage.h"
#include "support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Both backends must behave alike; the SQLite one opens a fresh file in a temporary folder.
struct Backend {
    const char* name;
    // Gets the test's temporary folder; a backend that needs no file ignores it.
    std::function<std::unique_ptr<KeyValueStore>(const fs::path&)> open;
};

std::unique_ptr<KeyValueStore> OpenSqlite(const fs::path& folder) {
    SqliteStore::OpenResult opened = SqliteStore::Open((folder / "save.db").string());
    EXPECT_TRUE(opened.store) << opened.message;
    // The move is needed because a member of a local is not moved implicitly on return, and a
    // unique_ptr cannot be copied.
    return std::move(opened.store);
}

class StoreTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        store = GetParam().open(dir.Path());
        // A fatal failure in SetUp keeps the test body from running, so no test dereferences a
        // null store.
        ASSERT_TRUE(store);
    }
    void TearDown() override { Log::SetQuiet(false); }

    // Declared before the store, so it is destroyed after it: the database is closed before its
    // folder object goes.
    testing_support::TempDir dir;
    std::unique_ptr<KeyValueStore> store;
};

}  // namespace

TEST_P(StoreTest, AbsentKeysGiveTheDefaultAndWriteNothing) {
    EXPECT_EQ(store->GetInt("a", 7), 7);
    EXPECT_EQ(store->GetFloat("b", 1.5f), 1.5f);
    EXPECT_EQ(store->GetString("c", "dflt"), "dflt");
    EXPECT_FALSE(store->HasKey("a"));
    // Reading a default must not create the entry, so three reads leave the store empty.
    EXPECT_TRUE(store->Entries().empty());
}

TEST_P(StoreTest, ValuesRoundTripExactly) {
    // The explicit length of 5 keeps the NUL and what follows it; built from the bare literal, the
    // string would end after "a".
    const std::string withNul("a\0b\tc", 5);
    store->SetInt("min", INT32_MIN);
    store->SetInt("max", INT32_MAX);
    store->SetFloat("tenth", 0.1f);
    // This rounds to the smallest positive float, about 1.4e-45, which would turn into zero if a
    // backend flushed subnormals or wrote a fixed number of decimals.
    store->SetFloat("tiny", 1e-45f);
    store->SetString("empty", "");
    store->SetString("nul", withNul);
    store->SetString("utf8", "Ærø ✓");
    EXPECT_EQ(store->GetInt("min", 0), INT32_MIN);
    EXPECT_EQ(store->GetInt("max", 0), INT32_MAX);
    EXPECT_EQ(store->GetFloat("tenth", 0), 0.1f);
    EXPECT_EQ(store->GetFloat("tiny", 0), 1e-45f);
    // An empty string is a stored value, distinct from an absent key, so the default "x" must not
    // come back.
    EXPECT_EQ(store->GetString("empty", "x"), "");
    EXPECT_EQ(store->GetString("nul", ""), withNul);
    EXPECT_EQ(store->GetString("utf8", ""), "Ærø ✓");
}

TEST_P(StoreTest, KeysAreTextNotSql) {
    // Pasted into a statement, this key would close the literal and drop the table. Bound as a
    // value it is plain text, and both entries are still there at the end.
    const std::string key = "x'); DROP TABLE entries; --";
    store->SetString(key, "'; DELETE FROM entries; --");
    store->SetInt("other", 1);
    EXPECT_EQ(store->GetString(key, ""), "'; DELETE FROM entries; --");
    EXPECT_EQ(store->Entries().size(), 2u);
}

TEST_P(StoreTest, AReadOfAnotherTypeGivesTheDefaultAndSaysWhy) {
    store->SetString("PlayerData:name", "Ann");
    store->SetInt("PlayerData:count", 3);
    // Starts after the writes, so the counts below cover the reads only. Messages are captured
    // although the fixture has made the log quiet.
    Log::Capture log;
    EXPECT_EQ(store->GetInt("PlayerData:name", -1), -1);
    EXPECT_EQ(store->GetFloat("PlayerData:count", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("PlayerData:count", "d"), "d");
    // Each mismatch gives exactly one warning that names the key, the type held and the type asked
    // for. Even int to float is not converted: the 3 reads as the default 2.5.
    EXPECT_EQ(log.Count("\"PlayerData:name\" holds string, not int", LogLevel::Warning), 1);
    EXPECT_EQ(log.Count("\"PlayerData:count\" holds int, not float", LogLevel::Warning), 1);
    EXPECT_EQ(log.Count("\"PlayerData:count\" holds int, not string", LogLevel::Warning), 1);
    // The entry itself is left alone.
    EXPECT_EQ(store->GetString("PlayerData:name", ""), "Ann");
}

TEST_P(StoreTest, ASetReplacesValueAndType) {
    store->SetInt("k", 1);
    store->SetString("k", "now text");
    EXPECT_EQ(store->GetString("k", ""), "now text");
    // One key has one entry whatever its type; a store that kept a separate map for each type
    // would list two here.
    ASSERT_EQ(store->Entries().size(), 1u);
    EXPECT_EQ(store->Entries()[0].value.type, StoreType::String);
}

TEST_P(StoreTest, EntriesAreSortedByKeyBytesWithTheirTypes) {
    store->SetString("b", "2");
    store->SetFloat("a", 0.5f);
    store->SetInt("B", 3);
    store->SetInt("a:", 4);
    // Plain byte order, with no locale or case folding: "B" (0x42) comes before "a" (0x61), and
    // "a" before "a:" because a prefix sorts first.
    const std::vector<StoreEntry> entries = store->Entries();
    ASSERT_EQ(entries.size(), 4u);
    std::vector<std::string> lines;
    for (const StoreEntry& e : entries)
        lines.push_back(e.key + " " + StoreTypeName(e.value.type) + " " + e.value.Text());
    EXPECT_EQ(lines, (std::vector<std::string>{"B int 3", "a float 0.5", "a: int 4", "b string 2"}));
}

TEST_P(StoreTest, DeleteAllEmptiesTheStore) {
    store->SetInt("a", 1);
    store->SetString("b", "x");
    store->DeleteAll();
    store->Flush();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetString("b", "gone"), "gone");
    EXPECT_TRUE(store->Entries().empty());
}

// The last argument names each instance after its backend, so a failure shows Memory, Sqlite or
// Browser in place of an index. Such names must be unique and may not contain spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Backends, StoreTest,
    ::testing::Values(Backend{"Memory", [](const fs::path&) { return std::make_unique<MemoryStore>(); }},
                      Backend{"Sqlite", OpenSqlite},
                      Backend{"Browser",
                              [](const fs::path&) {
                                  return std::make_unique<BrowserStore>(
                                      std::make_unique<testing_support::MapTextStorage>());
                              }}),
    [](const ::testing::TestParamInfo<Backend>& p) { return std::string(p.param.name); });

TEST(StoreValue, FloatTextIsTheShortestSevenDigitForm) {
    // Seven significant digits give 15.00000, and the trailing zeros go. This text is for showing
    // values: it cannot restore the float, so a backend must not use it to save one.
    EXPECT_EQ(StoreValue::Float(15.000001f).Text(), "15");
    EXPECT_EQ(StoreValue::Float(0.1f).Text(), "0.1");
    EXPECT_EQ(StoreValue::Float(-2.5e-8f).Text(), "-2.5e-08");
    EXPECT_EQ(StoreValue::Int(-42).Text(), "-42");
}

TEST(Storage, CurrentIsAMemoryStoreUntilSetAndNeverNull) {
    auto mine = std::make_shared<MemoryStore>();
    Storage::SetCurrent(mine);
    Storage::Current().SetInt("k", 1);
    EXPECT_EQ(mine->GetInt("k", 0), 1);
    // Null does not clear the current store but puts another one in its place. The key is
    // therefore gone from Current(), which can still be called, while mine keeps its entry.
    Storage::SetCurrent(nullptr);
    EXPECT_FALSE(Storage::Current().HasKey("k"));
    EXPECT_NE(Storage::CurrentShared(), mine);
}

// ---- The SQLite file itself ----

namespace {

class SqliteFileTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetQuiet(true); }
    void TearDown() override { Log::SetQuiet(false); }
    std::string Path() const { return (dir.Path() / "save.db").string(); }

    // Every file in the folder with its bytes, to show that a failed open touched nothing.
    std::map<std::string, std::string> Files() const {
        // Sorted by name, so two snapshots compare equal whatever order the directory is listed
        // in. An added side file, such as a journal, makes them differ as much as a changed byte
        // does.
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(dir.Path()))
            files[e.path().filename().string()] = ReadTextFile(e.path().string()).value_or("?");
        return files;
    }

    testing_support::TempDir dir;
};

}  // namespace

TEST_F(SqliteFileTest, ValuesSurviveClosingAndReopening) {
    {
        // The inner scope closes the first store; while it was open, the second open would fail as
        // locked.
        auto store = OpenSqlite(dir.Path());
        store->SetInt("i", -5);
        store->SetFloat("f", 2.25f);
        store->SetString("s", "{\"list\":[0,2,3]}");
    }
    auto store = OpenSqlite(dir.Path());
    EXPECT_EQ(store->GetInt("i", 0), -5);
    EXPECT_EQ(store->GetFloat("f", 0), 2.25f);
    EXPECT_EQ(store->GetString("s", ""), "{\"list\":[0,2,3]}");
}

TEST_F(SqliteFileTest, OpenKeepsTheFolderTidy) {
    {
        auto store = OpenSqlite(dir.Path());
        store->SetInt("i", 1);
    }
    // Exclusive locking keeps the WAL index in memory (no -shm), and a clean close folds the WAL in.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.Path())) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, (std::vector<std::string>{"save.db"}));
}

TEST_F(SqliteFileTest, ANonDatabaseFileIsNamedAndLeftUntouched) {
    // Text longer than a few bytes, since SQLite takes an empty file for a new, empty database.
    dir.Write("save.db", "these are not the bytes of a database, but they are someone's\n");
    const auto before = Files();
    SqliteStore::OpenResult opened = SqliteStore::Open(Path());
    EXPECT_FALSE(opened.store);
    EXPECT_EQ(opened.error, SqliteStore::OpenError::NotADatabase);
    EXPECT_NE(opened.message.find("\"" + Path() + "\""), std::string::npos) << opened.message;
    EXPECT_NE(opened.message.find("not a save database"), std::string::npos) << opened.message;
    EXPECT_EQ(Files(), before);
}

TEST_F(SqliteFileTest, ALockedFileIsNamedAndLeftUntouched) {
    auto holder = OpenSqlite(dir.Path());
    holder->SetString("mine", "kept");
    // The open has to give up soon on a held lock: a long busy wait would leave the game hanging
    // at its start.
    const auto started = std::chrono::steady_clock::now();
    SqliteStore::OpenResult second = SqliteStore::Open(Path());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    EXPECT_FALSE(second.store);
    EXPECT_EQ(second.error, SqliteStore::OpenError::Locked);
    EXPECT_NE(second.message.find("\"" + Path() + "\""), std::string::npos) << second.message;
    EXPECT_NE(second.message.find("locked"), std::string::npos) << second.message;
    EXPECT_EQ(holder->GetString("mine", ""), "kept");
    // Closing the holder releases the lock, so the same path opens at once. The refusal came from
    // the lock and left no lasting mark on the file.
    holder.reset();
    EXPECT_TRUE(SqliteStore::Open(Path()).store);
}

// Files that are not saves of ours: refused, by both opens, without a byte changed.
TEST_F(SqliteFileTest, ADatabaseThatIsNotOurSaveIsRefusedWithoutAByteWritten) {
    // The table in the shape that is accepted. Cases that begin with it are refused only for what
    // they add, such as a trigger, an index or a foreign id.
    const std::string ours = "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;";
    const struct {
        std::string sql;
        // The part of the message that must name the cause. The id is shown as eight hex digits:
        // 1234 = 4 * 256 + 13 * 16 + 2, which is 0x000004d2.
        const char* detail;
    } cases[] = {
        {"CREATE TABLE entries (id INTEGER)", "table \"entries\" in another shape"},
        {"CREATE VIEW entries AS SELECT 1 AS key, 2 AS type, 3 AS value", "view \"entries\""},
        {ours + "CREATE TABLE scores (n INTEGER)", "table \"scores\""},
        {ours + "CREATE TRIGGER spy AFTER INSERT ON entries BEGIN DELETE FROM entries; END",
         "trigger \"spy\""},
        {ours + "CREATE INDEX byType ON entries (type)", "index \"byType\""},
        {ours + "PRAGMA application_id=1234", "application id is 0x000004d2"},
        {ours + "PRAGMA user_version=7", "newer version of the game"},
        // Another program's database in WAL mode, left as its program left it.
        {"PRAGMA journal_mode=WAL; CREATE TABLE notes (t TEXT); INSERT INTO notes VALUES ('x')",
         "table \"notes\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        // Each case needs a new file, or its CREATE statements would meet the tables of the case
        // before. In the first round there is nothing to remove, which is not an error.
        fs::remove(Path());
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(Path().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, c.sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        // Taken after the raw connection has closed, so that its own writes are not counted
        // against the store.
        const auto before = Files();
        SqliteStore::OpenResult opened = SqliteStore::Open(Path());
        EXPECT_FALSE(opened.store);
        EXPECT_EQ(opened.error, SqliteStore::OpenError::NotOurs);
        EXPECT_NE(opened.message.find("not a Spinward save"), std::string::npos) << opened.message;
        EXPECT_NE(opened.message.find(c.detail), std::string::npos) << opened.message;
        EXPECT_EQ(Files(), before);
        SqliteStore::OpenResult read = SqliteStore::OpenReadOnly(Path());
        EXPECT_FALSE(read.store);
        EXPECT_EQ(read.error, SqliteStore::OpenError::NotOurs);
        // Compared again after the read-only open, which must leave no side files behind either.
        EXPECT_EQ(Files(), before);
    }
}

TEST_F(SqliteFileTest, ASaveIsStampedAndASaveFromBeforeTheStampStillOpens) {
    // A save as the game wrote it before saves carried an id: our one table, id and version 0.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Path().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL; CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, type "
                           "TEXT NOT NULL, value) WITHOUT ROWID; INSERT INTO entries VALUES ('PlayerData:coins', "
                           "'int', 4321)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    {
        SqliteStore::OpenResult opened = SqliteStore::Open(Path());
        ASSERT_TRUE(opened.store) << opened.message;
        EXPECT_EQ(opened.store->GetInt("PlayerData:coins", 0), 4321);
    }
    ASSERT_EQ(sqlite3_open(Path().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), SqliteStore::kApplicationId);
    sqlite3_finalize(stmt);
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), SqliteStore::kSchemaVersion);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    // The stamped file must pass the same checks again. The temporary result lives until the end
    // of the full expression, so the store is still open during the read.
    EXPECT_EQ(SqliteStore::Open(Path()).store->GetInt("PlayerData:coins", 0), 4321);
}

// A save whose pages were damaged on disk: refused for writing, untouched, yet still readable.
TEST_F(SqliteFileTest, ADamagedSaveIsRefusedUntouched) {
    {
        auto store = OpenSqlite(dir.Path());
        // About 60 bytes of key, type and value for each of 400 entries come to some 24,000 bytes,
        // enough to pass the check for more than four pages of 4096.
        for (int i = 0; i < 400; ++i) store->SetString("PlayerData:k" + std::to_string(i), std::string(40, 'v'));
    }
    std::string bytes = *ReadTextFile(Path());
    ASSERT_GT(bytes.size(), 4 * 4096u);
    // The second page and on hold the table's tree; scrambling one breaks the structure.
    for (size_t i = 4096 + 8; i < 4096 + 200; ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
    // The loop has changed bytes 4104 to 4295, 192 in all, since XOR with a nonzero constant
    // alters every byte. The first page with the file header is intact, so the file still looks
    // like a database and the damage has to be found in its structure.
    dir.Write("save.db", bytes);
    const auto before = Files();
    SqliteStore::OpenResult opened = SqliteStore::Open(Path());
    EXPECT_FALSE(opened.store);
    EXPECT_EQ(opened.error, SqliteStore::OpenError::Damaged);
    EXPECT_NE(opened.message.find("damaged"), std::string::npos) << opened.message;
    EXPECT_EQ(Files(), before);
}

TEST_F(SqliteFileTest, AReadOnlyOpenWritesNothingAndSeesWhatAStoppedRunLeft) {
    {
        auto store = OpenSqlite(dir.Path());
        store->SetInt("PlayerData:a", 1);
    }
    // Removes the write permission as well, so the open has to work on a file it may not write to.
    fs::permissions(Path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto before = Files();
    {
        SqliteStore::OpenResult read = SqliteStore::OpenReadOnly(Path());
        ASSERT_TRUE(read.store) << read.message;
        EXPECT_EQ(read.store->GetInt("PlayerData:a", 0), 1);
        // A set on a read-only store is dropped without stopping the program, and the next read
        // still gives the value from the file.
        read.store->SetInt("PlayerData:a", 2);
        EXPECT_EQ(read.store->GetInt("PlayerData:a", 0), 1);
    }
    EXPECT_EQ(Files(), before);
    // Only after the comparison, which looks at names and bytes and not at permissions.
    fs::permissions(Path(), fs::perms::owner_all);
}

TEST_F(SqliteFileTest, ARowWhoseValueDisagreesWithItsTypeReadsTheDefault) {
    {
        auto store = OpenSqlite(dir.Path());
        store->SetInt("big", 1);
        store->SetInt("text", 1);
    }
    // Goes around the store to change only the value column; both rows still say their type is
    // int. 4294967296 is 2^32, which cut to 32 bits would read as a believable 0.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Path().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "UPDATE entries SET value = 4294967296 WHERE key = 'big';"
                           "UPDATE entries SET value = 'seven' WHERE key = 'text';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // A bad row does not make the whole save unusable: the open succeeds, and the damage shows
    // only when that key is read.
    auto store = OpenSqlite(dir.Path());
    Log::Capture log;
    EXPECT_EQ(store->GetInt("big", 9), 9);
    EXPECT_EQ(store->GetInt("text", 9), 9);
    // One warning for each of the two reads, so neither default is given silently.
    EXPECT_EQ(log.Count("is damaged", LogLevel::Warning), 2);
}

TEST_F(SqliteFileTest, AFolderThatCannotHoldTheFileIsNamed) {
    // The folder "missing" is not created here, and the open must not create it either but report
    // the full path it was given.
    const std::string path = (dir.Path() / "missing" / "save.db").string();
    SqliteStore::OpenResult opened = SqliteStore::Open(path);
    EXPECT_FALSE(opened.store);
    EXPECT_EQ(opened.error, SqliteStore::OpenError::CannotOpen);
    EXPECT_NE(opened.message.find(path), std::string::npos);
}
