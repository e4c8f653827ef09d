#include "engine/storage/SqliteStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Long enough to ride over a previous run that is just closing, short enough not to stall start-up.
constexpr int kBusyTimeoutMs = 150;

const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS entries ("
    "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";
// How SQLite keeps that statement in the schema: the one object a save of ours holds.
const char* kStoredTable =
    "CREATE TABLE entries ("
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

// The header fields of a SQLite file, read as plain bytes: nothing SQLite could write runs.
struct Header {
    bool sqlite = false;
    bool wal = false;
    int32_t userVersion = 0;
    int32_t applicationId = 0;
};

int32_t BigEndian(const unsigned char* p) {
    return static_cast<int32_t>((uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]);
}

// Empty for a missing or empty file (a new save).
std::optional<Header> ReadHeader(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    unsigned char bytes[100];
    const size_t n = std::fread(bytes, 1, sizeof bytes, f);
    std::fclose(f);
    if (n == 0) return std::nullopt;
    Header h;
    h.sqlite = n == sizeof bytes && std::memcmp(bytes, "SQLite format 3", 16) == 0;
    if (!h.sqlite) return h;
    h.wal = bytes[18] == 2;
    h.userVersion = BigEndian(bytes + 60);
    h.applicationId = BigEndian(bytes + 68);
    return h;
}

// Runs one statement and collects its rows as text; false on any failure.
bool Rows(sqlite3* db, const char* sql, std::vector<std::vector<std::string>>& rows, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::vector<std::string>& row = rows.emplace_back();
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
            row.emplace_back(text ? text : "");
        }
    }
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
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
        case SqliteStore::OpenError::NotOurs:
            return "it is not a Spinward save (" + detail + ")";
        case SqliteStore::OpenError::Damaged:
            return "it is damaged (" + detail + ")";
        case SqliteStore::OpenError::Locked:
            return "it is locked by another process (is Spinward already running on this save?)";
        default:
            return "it cannot be opened (" + detail + ")";
    }
}

// Reads, and only reads, whether the open file is a save of ours: the header's id and version and
// a schema of exactly our table. Then, when `quick` is set, SQLite's quick check of every page.
SqliteStore::OpenError Inspect(sqlite3* db, const Header& header, bool quick, std::string& detail) {
    if (header.applicationId != 0 && header.applicationId != SqliteStore::kApplicationId) {
        char id[16];
        std::snprintf(id, sizeof id, "0x%08x", static_cast<unsigned>(header.applicationId));
        detail = std::string("its application id is ") + id;
        return SqliteStore::OpenError::NotOurs;
    }
    if (header.userVersion > SqliteStore::kSchemaVersion) {
        detail = "it was written by a newer version of the game (schema " + std::to_string(header.userVersion) + ")";
        return SqliteStore::OpenError::NotOurs;
    }
    std::vector<std::vector<std::string>> schema;
    if (!Rows(db, "SELECT type, name, sql FROM sqlite_master", schema, detail)) {
        // A busy file is another run's; an unreadable schema is a damaged save when the header
        // says the file is ours, and nothing of ours otherwise.
        const SqliteStore::OpenError error = Classify(sqlite3_extended_errcode(db));
        if (error == SqliteStore::OpenError::NotADatabase && header.applicationId == SqliteStore::kApplicationId)
            return SqliteStore::OpenError::Damaged;
        return error;
    }
    for (const auto& object : schema) {
        if (object[0] == "table" && object[1] == "entries" && object[2] == kStoredTable) continue;
        detail = "it holds the " + object[0] + " \"" + object[1] + "\"";
        if (object[1] == "entries") detail += " in another shape";
        return SqliteStore::OpenError::NotOurs;
    }
    if (!quick) return SqliteStore::OpenError::None;
    std::vector<std::vector<std::string>> check;
    if (!Rows(db, "PRAGMA quick_check", check, detail)) {
        const SqliteStore::OpenError error = Classify(sqlite3_extended_errcode(db));
        return error == SqliteStore::OpenError::Locked ? error : SqliteStore::OpenError::Damaged;
    }
    if (check.size() == 1 && check[0].size() == 1 && check[0][0] == "ok") return SqliteStore::OpenError::None;
    detail = "quick check: " + (check.empty() || check[0].empty() ? std::string("no answer") : check[0][0]);
    return SqliteStore::OpenError::Damaged;
}

// Opens an existing database for reading only. Without journal frames waiting beside it the file
// alone is the database: it is read as immutable, which takes no lock and makes no -shm or -wal
// file. Frames left by a run that was stopped are read through SQLite's shared-memory index,
// which a read-only open may create beside the file; the file itself is never written.
bool HasFrames(const std::string& path, const Header& header) {
    std::error_code ec;
    return header.wal && std::filesystem::file_size(path + "-wal", ec) > 0 && !ec;
}

SqliteStore::OpenError OpenForReading(const std::string& path, const Header& header, sqlite3*& db,
                                      std::string& detail) {
    const bool frames = HasFrames(path, header);
    std::string uri = "file:";
    for (char c : std::filesystem::absolute(path).string()) {
        if (c == '?' || c == '#' || c == '%') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    uri += frames ? "?mode=ro" : "?mode=ro&immutable=1";
    db = nullptr;
    const int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
        detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        db = nullptr;
        return Classify(rc);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return SqliteStore::OpenError::None;
}

std::string FailMessage(const std::string& path, SqliteStore::OpenError error, const std::string& detail) {
    return "Cannot use the save file \"" + path + "\": " + Reason(error, detail) +
           ". This run keeps its progress in memory only; the file is left as it is.";
}

}  // namespace

SqliteStore::OpenResult SqliteStore::Open(const std::string& path) {
    OpenResult result;
    auto fail = [&](OpenError error, const std::string& detail) {
        result.error = error;
        result.detail = detail;
        result.message = FailMessage(path, error, detail);
        return std::move(result);
    };

    const std::optional<Header> header = ReadHeader(path);
    if (header && !header->sqlite) return fail(OpenError::NotADatabase, "file is not a database");
    if (header && !HasFrames(path, *header)) {
        // Whose file it is, asked without the means to write it. (Frames beside it come from a
        // run that was stopped; the checks below read them through the connection that writes.)
        sqlite3* reader = nullptr;
        std::string detail;
        OpenError error = OpenForReading(path, *header, reader, detail);
        if (error == OpenError::None) error = Inspect(reader, *header, false, detail);
        sqlite3_close_v2(reader);
        if (error != OpenError::None) return fail(error, detail);
    }

    std::error_code ec;
    const bool hadJournal = std::filesystem::exists(path + "-wal", ec);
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
    // Until the file is known to be ours, closing must not fold a journal into it either.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Exclusive locking is set first so the WAL index lives in memory (no -shm file) and the lock
    // taken by the first read is held until close. Reads check the file before any statement that
    // writes: the journal mode, the table and the stamp come only after it passed.
    if (sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const std::string detail = sqlite3_errmsg(db);
        sqlite3_close_v2(db);
        return fail(OpenError::CannotOpen, detail);
    }
    if (header) {
        std::string detail;
        const OpenError error = Inspect(db, *header, true, detail);
        if (error != OpenError::None) {
            sqlite3_close_v2(db);
            // Reading a WAL-mode file makes an empty journal beside it; a refused file keeps none.
            if (!hadJournal && std::filesystem::file_size(path + "-wal", ec) == 0 && !ec)
                std::filesystem::remove(path + "-wal", ec);
            return fail(error, detail);
        }
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    const std::string stamp = "PRAGMA application_id=" + std::to_string(kApplicationId) +
                              "; PRAGMA user_version=" + std::to_string(kSchemaVersion);
    const char* steps[] = {"PRAGMA journal_mode=WAL",
                           "PRAGMA synchronous=FULL",
                           "BEGIN EXCLUSIVE",
                           kCreateTable,
                           stamp.c_str(),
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

SqliteStore::OpenResult SqliteStore::OpenReadOnly(const std::string& path) {
    OpenResult result;
    auto fail = [&](OpenError error, const std::string& detail) {
        result.error = error;
        result.message = "Cannot read the save file \"" + path + "\": " + Reason(error, detail) + ".";
        return std::move(result);
    };
    const std::optional<Header> header = ReadHeader(path);
    if (!header) return fail(OpenError::CannotOpen, "it is empty or missing");
    if (!header->sqlite) return fail(OpenError::NotADatabase, "file is not a database");
    sqlite3* db = nullptr;
    std::string detail;
    if (const OpenError error = OpenForReading(path, *header, db, detail); error != OpenError::None)
        return fail(error, detail);
    if (const OpenError error = Inspect(db, *header, false, detail); error != OpenError::None) {
        sqlite3_close_v2(db);
        return fail(error, detail);
    }
    std::unique_ptr<SqliteStore> store(new SqliteStore(db, path));
    store->readOnly_ = true;
    // A file made by an older game may lack the table: it has no entries then.
    std::vector<std::vector<std::string>> tables;
    std::string error;
    if (!Rows(db, "SELECT 1 FROM sqlite_master WHERE name = 'entries'", tables, error) || tables.empty()) {
        result.store = std::move(store);
        return result;
    }
    if (!store->Prepare()) return fail(OpenError::NotADatabase, sqlite3_errmsg(db));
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
    if (!select_) return std::nullopt;
    ResetOnExit reset(select_);
    BindKey(select_, key);
    const int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) return RowValue(select_, key);
    if (rc != SQLITE_DONE) ReportFailure("read", key);
    return std::nullopt;
}

void SqliteStore::Write(std::string_view key, const StoreValue& value) {
    if (readOnly_) {
        Log::Error("Save file \"" + path_ + "\": opened for reading only; entry \"" + std::string(key) +
                   "\" not written");
        return;
    }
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
    if (!has_) return false;
    ResetOnExit reset(has_);
    BindKey(has_, key);
    const int rc = sqlite3_step(has_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) ReportFailure("read", key);
    return rc == SQLITE_ROW;
}

void SqliteStore::DeleteAll() {
    if (readOnly_) return;
    if (sqlite3_exec(db_, "DELETE FROM entries", nullptr, nullptr, nullptr) != SQLITE_OK)
        ReportFailure("delete every entry", {});
}

void SqliteStore::Flush() {
    if (readOnly_) return;
    // Every write is already durable; folding the journal into the file keeps the folder tidy.
    if (sqlite3_exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr) != SQLITE_OK)
        ReportFailure("flush", {});
}

std::vector<StoreEntry> SqliteStore::Entries() {
    std::vector<StoreEntry> result;
    if (!select_) return result;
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
