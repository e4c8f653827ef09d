#pragma once
// The save file: one SQLite database with one table of typed entries. WAL journal and
// synchronous=FULL, so every set is on disk when it returns and a killed process loses nothing
// that it had written. The file is held with an exclusive lock while open: a second process on
// the same save would otherwise overwrite the first one's entries from its stale cache.
//
// The file carries the game's application id and schema version in its header. Before anything is
// written, the file is read as it is: one that is not a save of ours (another application id,
// other tables, views, triggers, a newer schema) and one that fails SQLite's quick check are
// refused with their bytes untouched. Saves from before the id was stamped (id 0, our one table)
// open and are stamped.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/storage/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore : public KeyValueStore {
public:
    enum class OpenError { None, NotADatabase, NotOurs, Damaged, Locked, CannotOpen };

    // "SPWD" in the header's application id field; the schema version in its user version.
    static constexpr int32_t kApplicationId = 0x53505744;
    static constexpr int32_t kSchemaVersion = 1;

    struct OpenResult {
        std::unique_ptr<SqliteStore> store;  // null on failure
        OpenError error = OpenError::None;
        std::string message;  // names the file and what is wrong with it
        std::string detail;   // what is wrong, alone ("quick check: ...")
    };

    // Creates the file when missing. On failure nothing in the file is changed.
    static OpenResult Open(const std::string& path);
    // Opens an existing save for reading only: no byte of the file or beside it is written, and
    // a read-only file or folder is fine. Refuses what Open refuses, except a damaged file, which
    // is read as far as it can be (so its entries can still be looked at).
    static OpenResult OpenReadOnly(const std::string& path);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    bool HasKey(std::string_view key) override;
    void DeleteAll() override;
    void Flush() override;
    std::vector<StoreEntry> Entries() override;
    std::string Describe() const override { return path_; }

protected:
    std::optional<StoreValue> Read(std::string_view key) override;
    void Write(std::string_view key, const StoreValue& value) override;

private:
    SqliteStore(sqlite3* db, std::string path);
    bool Prepare();
    bool readOnly_ = false;
    void ReportFailure(const char* what, std::string_view key) const;
    // Turns a row (type name, value) into a value; empty (and logged) when the row is damaged.
    std::optional<StoreValue> RowValue(sqlite3_stmt* stmt, std::string_view key) const;

    sqlite3* db_ = nullptr;
    std::string path_;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* has_ = nullptr;
};

}  // namespace engine
