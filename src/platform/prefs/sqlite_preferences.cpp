#include "platform/prefs/sqlite_preferences.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <utility>

#include "platform/services/log.h"

namespace chainfall::platform {
namespace fs = std::filesystem;
namespace {

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

struct Failure {
    int Code = SQLITE_OK;
    std::string Message;
};

// Leaves a prepared statement ready for its next use however the call ends.
class Use {
public:
    explicit Use(const Statement& statement) : statement(statement.get()) {}
    ~Use() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    sqlite3_stmt* operator*() const { return statement; }

private:
    sqlite3_stmt* statement;
};

bool Exec(sqlite3* db, const char* sql, Failure& failure) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) failure = {rc, message ? message : sqlite3_errstr(rc)};
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

Statement Prepare(sqlite3* db, const char* sql, Failure& failure) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    if (rc != SQLITE_OK) failure = {rc, sqlite3_errmsg(db)};
    return Statement(raw);
}

// A garbage file can open "successfully"; only reading it tells.
bool PassesQuickCheck(sqlite3* db, Failure& failure) {
    Statement check = Prepare(db, "PRAGMA quick_check", failure);
    if (!check) return false;
    const int rc = sqlite3_step(check.get());
    const auto* text =
        rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0)) : nullptr;
    if (text && std::string_view(text) == "ok") return true;
    failure = {text ? SQLITE_CORRUPT : rc, text ? text : sqlite3_errmsg(db)};
    return false;
}

void BindKey(const Use& use, const std::string& key) {
    sqlite3_bind_text(*use, 1, key.data(), int(key.size()), SQLITE_STATIC);
}

// Steps a lookup: true on a row; a failed read is logged and reads as absent.
bool Found(sqlite3* db, const Use& use, const std::string& key) {
    const int rc = sqlite3_step(*use);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        Log::Error("preferences: cannot read \"" + key + "\": " + sqlite3_errmsg(db));
    }
    return rc == SQLITE_ROW;
}

// Steps a write; one that did not reach the database is logged.
void Write(sqlite3* db, const Use& use, const char* action, const std::string& key) {
    if (sqlite3_step(*use) != SQLITE_DONE) {
        Log::Error(std::string("preferences: cannot ") + action + " \"" + key + "\": " + sqlite3_errmsg(db));
    }
}

std::string Timestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// Renames the file (and the journal files that belong to it) out of the way; a second corrupt
// file in the same second gets a numbered name instead of replacing the first.
void MoveAside(const fs::path& file) {
    std::error_code ec;
    const std::string base = file.string() + ".corrupt-" + Timestamp();
    fs::path aside = base;
    for (int n = 2; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
    fs::rename(file, aside, ec);
    if (ec) {
        Log::Error("preferences: cannot move " + file.string() + " aside: " + ec.message());
        return;
    }
    Log::Error("preferences: moved the unreadable store to " + aside.string());
    for (const char* companion : {"-wal", "-shm"}) {
        fs::rename(file.string() + companion, aside.string() + companion, ec);
    }
}

}  // namespace

struct SqlitePreferences::Connection {
    Database Db;  // declared first so the statements are finalized before it closes
    Statement Select;
    Statement Upsert;
    Statement Remove;

    static std::unique_ptr<Connection> Open(const std::string& path, Failure& failure);
};

std::unique_ptr<SqlitePreferences::Connection> SqlitePreferences::Connection::Open(const std::string& path,
                                                                                   Failure& failure) {
    auto connection = std::make_unique<Connection>();
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    connection->Db.reset(raw);
    if (rc != SQLITE_OK) {
        failure = {rc, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)};
        return nullptr;
    }
    sqlite3_busy_timeout(raw, 2000);
    const bool ready =
        Exec(raw, "PRAGMA journal_mode=WAL", failure) && Exec(raw, "PRAGMA synchronous=FULL", failure) &&
        Exec(raw,
             "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT)",
             failure) &&
        PassesQuickCheck(raw, failure);
    if (!ready) return nullptr;
    connection->Select = Prepare(raw, "SELECT int_value, text_value FROM prefs WHERE key = ?1", failure);
    connection->Upsert =
        Prepare(raw, "INSERT OR REPLACE INTO prefs(key, int_value, text_value) VALUES(?1, ?2, ?3)", failure);
    connection->Remove = Prepare(raw, "DELETE FROM prefs WHERE key = ?1", failure);
    if (!connection->Select || !connection->Upsert || !connection->Remove) return nullptr;
    return connection;
}

SqlitePreferences::SqlitePreferences(fs::path file) : file(std::move(file)) {
    OpenOrRecover();
}

SqlitePreferences::~SqlitePreferences() = default;

void SqlitePreferences::OpenOrRecover() {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    Failure failure;
    connection = Connection::Open(file.string(), failure);
    // A locked store belongs to another running copy of the game: leave it alone.
    const bool locked = failure.Code == SQLITE_BUSY || failure.Code == SQLITE_LOCKED;
    if (!connection && !locked && fs::exists(file, ec)) {
        Log::Error("preferences: " + file.string() + " is unreadable (" + failure.Message +
                   "); starting fresh");
        MoveAside(file);
        connection = Connection::Open(file.string(), failure);
    }
    persistent = connection != nullptr;
    if (!connection) {
        Log::Error("preferences: cannot use " + file.string() + " (" + failure.Message +
                   "); settings of this run will not be saved");
        connection = Connection::Open(":memory:", failure);
    }
}

fs::path SqlitePreferences::DefaultPath(std::optional<fs::path> dataDir) {
    if (dataDir) return *dataDir / "prefs.db";
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "chainfall" / "prefs.db";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "chainfall" / "prefs.db";
    return "prefs.db";
}

int SqlitePreferences::GetInt(const std::string& key, int def) const {
    if (!connection) return def;
    Use use(connection->Select);
    BindKey(use, key);
    if (!Found(connection->Db.get(), use, key) || sqlite3_column_type(*use, 0) != SQLITE_INTEGER) return def;
    const std::int64_t stored = sqlite3_column_int64(*use, 0);
    const bool fits = stored >= std::numeric_limits<int>::min() && stored <= std::numeric_limits<int>::max();
    return fits ? int(stored) : def;
}

std::string SqlitePreferences::GetString(const std::string& key, const std::string& def) const {
    if (!connection) return def;
    Use use(connection->Select);
    BindKey(use, key);
    if (!Found(connection->Db.get(), use, key) || sqlite3_column_type(*use, 1) != SQLITE_TEXT) return def;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(*use, 1));
    return std::string(text, std::size_t(sqlite3_column_bytes(*use, 1)));
}

bool SqlitePreferences::HasKey(const std::string& key) const {
    if (!connection) return false;
    Use use(connection->Select);
    BindKey(use, key);
    return Found(connection->Db.get(), use, key);
}

void SqlitePreferences::SetInt(const std::string& key, int value) {
    if (!connection) return;
    Use use(connection->Upsert);
    BindKey(use, key);
    sqlite3_bind_int(*use, 2, value);
    sqlite3_bind_null(*use, 3);
    Write(connection->Db.get(), use, "save", key);
}

void SqlitePreferences::SetString(const std::string& key, const std::string& value) {
    if (!connection) return;
    Use use(connection->Upsert);
    BindKey(use, key);
    sqlite3_bind_null(*use, 2);
    sqlite3_bind_text(*use, 3, value.data(), int(value.size()), SQLITE_STATIC);
    Write(connection->Db.get(), use, "save", key);
}

void SqlitePreferences::DeleteKey(const std::string& key) {
    if (!connection) return;
    Use use(connection->Remove);
    BindKey(use, key);
    Write(connection->Db.get(), use, "delete", key);
}

void SqlitePreferences::BeginBatch() {
    if (!connection || batchDepth++ > 0) return;
    Failure failure;
    if (!Exec(connection->Db.get(), "BEGIN IMMEDIATE", failure))
        Log::Error("preferences: could not start a batch: " + failure.Message);
}

void SqlitePreferences::EndBatch(bool keep) {
    if (!connection || batchDepth == 0) return;
    batchKept = batchKept && keep;
    if (--batchDepth > 0) return;
    const bool kept = std::exchange(batchKept, true);
    Failure failure;
    if (!Exec(connection->Db.get(), kept ? "COMMIT" : "ROLLBACK", failure))
        Log::Error("preferences: could not end a batch: " + failure.Message);
}

}  // namespace chainfall::platform
