#include "engine/storage/SqliteStore.h"

#include <sqlite3.h>

#include <limits>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Long enough to ride over a previous run that is just closing, short enough not to stall start-up.
constexpr int kBusyTimeoutMs = 150;

const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS entries ("
    "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";

// Keeps a statement reusable whatever way the function using it returns.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~ResetOnExit() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* stmt_;
};

void BindKey(sqlite3_stmt* stmt, std::string_view key) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

SqliteStore::OpenError Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return SqliteStore::OpenError::NotADatabase;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return SqliteStore::OpenError::Locked;
        default:
            return SqliteStore::OpenError::CannotOpen;
    }
}

std::string Reason(SqliteStore::OpenError error, const std::string& detail) {
    switch (error) {
        case SqliteStore::OpenError::NotADatabase:
            return "it is not a save database (" + detail + ")";
        case SqliteStore::OpenError::Locked:
            return "it is locked by another process (is Spinward already running on this save?)";
        default:
            return "it cannot be opened (" + detail + ")";
    }
}

}  // namespace

SqliteStore::OpenResult SqliteStore::Open(const std::string& path) {
    OpenResult result;
    auto fail = [&](OpenError error, const std::string& detail) {
        result.error = error;
        result.message = "Cannot use the save file \"" + path + "\": " + Reason(error, detail) +
                         ". This run keeps its progress in memory only; the file is left as it is.";
        return std::move(result);
    };

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const std::string detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        return fail(OpenError::CannotOpen, detail);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    // Exclusive locking is set before WAL so the WAL index lives in memory (no -shm file) and the
    // lock taken by the first transaction below is held until close. The transaction checks the
    // file (a non-database fails here, before anything is written) and takes the lock.
    const char* steps[] = {"PRAGMA locking_mode=EXCLUSIVE",
                           "PRAGMA journal_mode=WAL",
                           "PRAGMA synchronous=FULL",
                           "BEGIN EXCLUSIVE",
                           kCreateTable,
                           "COMMIT"};
    for (const char* sql : steps) {
        char* error = nullptr;
        rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
        if (rc != SQLITE_OK) {
            const std::string detail = error ? error : sqlite3_errstr(rc);
            sqlite3_free(error);
            sqlite3_close_v2(db);
            return fail(Classify(rc), detail);
        }
    }

    std::unique_ptr<SqliteStore> store(new SqliteStore(db, path));
    if (!store->Prepare()) {
        const std::string detail = sqlite3_errmsg(db);
        return fail(OpenError::NotADatabase, "its entries table has another shape: " + detail);
    }
    result.store = std::move(store);
    return result;
}

SqliteStore::SqliteStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

SqliteStore::~SqliteStore() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_finalize(has_);
    sqlite3_close_v2(db_);
}

bool SqliteStore::Prepare() {
    // Keys and values only ever travel as bound parameters.
    return sqlite3_prepare_v2(db_, "SELECT type, value FROM entries WHERE key = ?1", -1, &select_, nullptr) ==
               SQLITE_OK &&
           sqlite3_prepare_v2(db_,
                              "INSERT INTO entries (key, type, value) VALUES (?1, ?2, ?3) "
                              "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                              -1, &upsert_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "SELECT 1 FROM entries WHERE key = ?1", -1, &has_, nullptr) == SQLITE_OK;
}

void SqliteStore::ReportFailure(const char* what, std::string_view key) const {
    std::string message = std::string("Save file \"") + path_ + "\": could not " + what;
    if (!key.empty()) message += " entry \"" + std::string(key) + "\"";
    Log::Error(message + ": " + sqlite3_errmsg(db_));
}

std::optional<StoreValue> SqliteStore::RowValue(sqlite3_stmt* stmt, std::string_view key) const {
    const int typeColumn = sqlite3_column_count(stmt) - 2;
    const std::optional<StoreType> type = StoreTypeFromName(ColumnText(stmt, typeColumn));
    const int valueColumn = typeColumn + 1;
    const int stored = sqlite3_column_type(stmt, valueColumn);
    if (type == StoreType::Int && stored == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, valueColumn);
        if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
            return StoreValue::Int(static_cast<int32_t>(v));
    } else if (type == StoreType::Float && stored == SQLITE_FLOAT) {
        return StoreValue::Float(static_cast<float>(sqlite3_column_double(stmt, valueColumn)));
    } else if (type == StoreType::String && stored == SQLITE_TEXT) {
        return StoreValue::String(ColumnText(stmt, valueColumn));
    }
    Log::Warning("Save entry \"" + std::string(key) + "\" in \"" + path_ +
                 "\" is damaged; reading the default");
    return std::nullopt;
}

std::optional<StoreValue> SqliteStore::Read(std::string_view key) {
    ResetOnExit reset(select_);
    BindKey(select_, key);
    const int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) return RowValue(select_, key);
    if (rc != SQLITE_DONE) ReportFailure("read", key);
    return std::nullopt;
}

void SqliteStore::Write(std::string_view key, const StoreValue& value) {
    ResetOnExit reset(upsert_);
    BindKey(upsert_, key);
    sqlite3_bind_text(upsert_, 2, StoreTypeName(value.type), -1, SQLITE_STATIC);
    switch (value.type) {
        case StoreType::Int:
            sqlite3_bind_int(upsert_, 3, value.intValue);
            break;
        case StoreType::Float:
            sqlite3_bind_double(upsert_, 3, static_cast<double>(value.floatValue));
            break;
        case StoreType::String:
            sqlite3_bind_text(upsert_, 3, value.stringValue.data(),
                              static_cast<int>(value.stringValue.size()), SQLITE_TRANSIENT);
            break;
    }
    if (sqlite3_step(upsert_) != SQLITE_DONE) ReportFailure("write", key);
}

bool SqliteStore::HasKey(std::string_view key) {
    ResetOnExit reset(has_);
    BindKey(has_, key);
    const int rc = sqlite3_step(has_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) ReportFailure("read", key);
    return rc == SQLITE_ROW;
}

void SqliteStore::DeleteAll() {
    if (sqlite3_exec(db_, "DELETE FROM entries", nullptr, nullptr, nullptr) != SQLITE_OK)
        ReportFailure("delete every entry", {});
}

void SqliteStore::Flush() {
    // Every write is already durable; folding the journal into the file keeps the folder tidy.
    if (sqlite3_exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr) != SQLITE_OK)
        ReportFailure("flush", {});
}

std::vector<StoreEntry> SqliteStore::Entries() {
    std::vector<StoreEntry> result;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM entries ORDER BY key", -1, &stmt, nullptr) !=
        SQLITE_OK) {
        ReportFailure("list", {});
        return result;
    }
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::string key = ColumnText(stmt, 0);
        if (std::optional<StoreValue> value = RowValue(stmt, key)) result.push_back({std::move(key), *value});
    }
    if (rc != SQLITE_DONE) ReportFailure("list", {});
    sqlite3_finalize(stmt);
    return result;
}

}  // namespace engine
