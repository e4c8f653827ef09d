#pragma once
// The save file: one SQLite database with one table of typed entries. WAL journal and
// synchronous=FULL, so every set is on disk when it returns and a killed process loses nothing
// that it had written. The file is held with an exclusive lock while open: a second process on
// the same save would otherwise overwrite the first one's entries from its stale cache.
#include <memory>
#include <string>

#include "engine/storage/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore : public KeyValueStore {
public:
    enum class OpenError { None, NotADatabase, Locked, CannotOpen };

    struct OpenResult {
        std::unique_ptr<SqliteStore> store;  // null on failure
        OpenError error = OpenError::None;
        std::string message;  // names the file and what is wrong with it
    };

    // Creates the file when missing. On failure nothing in the file is changed.
    static OpenResult Open(const std::string& path);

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
