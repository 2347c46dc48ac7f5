/*
 * Opens, checks, loads and writes the SQLite file that holds the preferences. Open passes one Step
 * through a chain of checks and statements; once it holds an error no later statement runs, so the
 * end of the chain has a single result to classify. Only a connection that got through all of it
 * is handed out, together with the rows read from it. Apply runs a list of changes through the
 * same kind of chain inside one transaction.
 */
#include "platform/prefs/prefs_database.h"

#include <sqlite3.h>

#include <cstring>
#include <string_view>
#include <utility>

namespace chainfall::platform {
namespace fs = std::filesystem;
namespace {

// Opening waits this long for another program's lock before calling the file busy.
constexpr int kOpenBusyMs = 100;

using Verdict = PrefsDatabase::Verdict;

// The low byte is the primary code, so an extended code is treated like its parent:
// SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY. Whatever is not clearly damage
// must not become Corrupt, because the caller renames a file with that verdict.
Verdict Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return Verdict::Corrupt;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Verdict::Busy;
        default:
            return Verdict::Unusable;
    }
}

// SQLite's words, with the system's reason when a file operation failed.
std::string Explain(sqlite3* db, int rc) {
    // A failed open usually still yields a handle, and its message is more precise than the
    // generic text for the code.
    std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const int error = db ? sqlite3_system_errno(db) : 0;
    if (error != 0 && Classify(rc) == Verdict::Unusable)
        why += std::string(" (") + std::strerror(error) + ")";
    return why;
}

// The result carried along a chain of statements. While Code is SQLITE_OK the chain goes on; after
// an error, Exec and Query::Next return without running anything.
struct Step {
    int Code = SQLITE_OK;
    std::string Why;
    bool Failed() const { return Code != SQLITE_OK; }
};

// Owns one prepared statement for the length of a scope. It has to be finalized before the
// connection is closed, since sqlite3_close refuses while statements remain.
class Query {
public:
    Query(sqlite3* db, const char* sql, Step& step) : db(db) {
        const int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        if (rc != SQLITE_OK) step = {rc, Explain(db, rc)};
    }
    ~Query() { sqlite3_finalize(statement); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // Advances one row: true on a row; an error lands in `step`.
    bool Next(Step& step) {
        if (!statement || step.Failed()) return false;
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) step = {rc, Explain(db, rc)};
        return false;
    }
    std::string Text(int column) const {
        // The text is fetched before its length, because a conversion to text can change the byte
        // count. Using that count keeps zero bytes inside the value; a NULL column becomes an
        // empty string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return text ? std::string(text, std::size_t(sqlite3_column_bytes(statement, column))) : std::string();
    }
    sqlite3_stmt* get() const { return statement; }

private:
    sqlite3* db;
    sqlite3_stmt* statement = nullptr;
};

void Exec(sqlite3* db, const char* sql, Step& step) {
    if (step.Failed()) return;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) step = {rc, Explain(db, rc)};
}

// A garbage file can open "successfully"; only reading it tells.
void QuickCheck(sqlite3* db, Step& step) {
    // A sound file answers with the single row "ok". A file that is no database makes the step
    // itself fail, while damage comes back as ordinary rows of text, so it is turned into
    // SQLITE_CORRUPT here to get the same verdict.
    Query check(db, "PRAGMA quick_check", step);
    if (!check.Next(step) || check.Text(0) == "ok") return;
    step = {SQLITE_CORRUPT, "it is damaged: " + check.Text(0)};
}

// A prefs table laid out otherwise belongs to some other program or version: never touch it.
void CheckLayout(sqlite3* db, Step& step) {
    // A file without a prefs table gives no rows and passes, which lets a new file go on to CREATE
    // TABLE.
    Query columns(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", step);
    std::string found;
    while (columns.Next(step)) found += (found.empty() ? "" : ", ") + columns.Text(0);
    if (!step.Failed() && !found.empty() && found != "key, int_value, text_value")
        step = {SQLITE_ERROR, "its prefs table has other columns (" + found + ")"};
}

void UseWriteAheadLog(sqlite3* db, Step& step) {
    Query mode(db, "PRAGMA journal_mode=WAL", step);
    if (mode.Next(step) && mode.Text(0) != "wal")
        step = {SQLITE_CANTOPEN, "no write-ahead log can be kept next to it"};
}

PrefsRows LoadRows(sqlite3* db, Step& step) {
    PrefsRows rows;
    Query all(db, "SELECT key, int_value, text_value FROM prefs", step);
    while (all.Next(step)) {
        // The entry is made before the types are looked at, so a key whose columns hold other
        // types still counts as present, with neither value set.
        PrefsRow& row = rows[all.Text(0)];
        if (sqlite3_column_type(all.get(), 1) == SQLITE_INTEGER) row.Int = sqlite3_column_int64(all.get(), 1);
        if (sqlite3_column_type(all.get(), 2) == SQLITE_TEXT) row.Text = all.Text(2);
    }
    return rows;
}

// Something that is there but is no file: SQLite's own message for it says little.
std::string NotAFile(const fs::path& file) {
    // A missing path passes, since opening creates it, and so does one whose status cannot be
    // read: SQLite then reports the problem. Links are followed, so a link to a regular file is
    // accepted.
    for (const std::string suffix : {"", "-wal", "-shm"}) {
        const fs::path path = file.string() + suffix;
        std::error_code ec;
        const fs::file_status status = fs::status(path, ec);
        if (!fs::exists(status) || fs::is_regular_file(status)) continue;
        const std::string what = suffix.empty() ? "it" : path.string();
        return what + (fs::is_directory(status) ? " is a folder" : " is not a file");
    }
    return "";
}

}  // namespace

PrefsDatabase::Opened PrefsDatabase::Open(const fs::path& file) {
    Opened result;
    // Outcome starts as Unusable, so the returns that set only a reason carry that verdict.
    if (std::string problem = NotAFile(file); !problem.empty()) {
        result.Reason = problem;
        return result;
    }
    // Created before the open so that its destructor closes the handle on every early return,
    // including the handle a failed open leaves behind.
    std::unique_ptr<PrefsDatabase> database(new PrefsDatabase());
    const int rc =
        sqlite3_open_v2(file.c_str(), &database->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        result.Outcome = Classify(rc);
        result.Reason = Explain(database->db, rc);
        return result;
    }
    // SQLite falls back to a read-only connection when the file is write-protected, and the open
    // still succeeds.
    if (sqlite3_db_readonly(database->db, "main") == 1) {
        result.Reason = "it can only be read (Permission denied)";
        return result;
    }
    sqlite3_busy_timeout(database->db, kOpenBusyMs);
    Step step;
    // Reading first: nothing is written until the file is known to be a sound store of ours.
    QuickCheck(database->db, step);
    if (!step.Failed()) CheckLayout(database->db, step);
    if (!step.Failed()) UseWriteAheadLog(database->db, step);
    // With a write-ahead log, FULL syncs the log at each commit, so a unit reported as saved is
    // meant to outlast a power cut.
    Exec(database->db, "PRAGMA synchronous=FULL", step);
    Exec(database->db,
         "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT)", step);
    if (!step.Failed()) result.Rows = LoadRows(database->db, step);
    // On this path the connection closes as the function returns, so the caller can rename the
    // file afterwards.
    if (step.Failed()) {
        result.Outcome = Classify(step.Code);
        result.Reason = step.Why;
        return result;
    }
    result.Outcome = Verdict::Ready;
    result.Database = std::move(database);
    return result;
}

PrefsDatabase::~PrefsDatabase() {
    sqlite3_close(db);
}

namespace {

void ApplyOne(sqlite3* db, const PrefsChange& change, Step& step) {
    // A missing Row means delete. Parameters left unbound are NULL, so a row with only Int = 7 is
    // stored as (key, 7, NULL) and any earlier text is gone.
    const char* sql = change.Row
                          ? "INSERT OR REPLACE INTO prefs(key, int_value, text_value) VALUES(?1, ?2, ?3)"
                          : "DELETE FROM prefs WHERE key = ?1";
    Query query(db, sql, step);
    if (step.Failed()) return;
    sqlite3_stmt* s = query.get();
    // SQLITE_STATIC makes SQLite use these bytes in place; `change` outlives the query, so they
    // stay valid until the statement is finalized.
    sqlite3_bind_text(s, 1, change.Key.data(), int(change.Key.size()), SQLITE_STATIC);
    if (change.Row) {
        if (change.Row->Int) sqlite3_bind_int64(s, 2, *change.Row->Int);
        if (change.Row->Text)
            sqlite3_bind_text(s, 3, change.Row->Text->data(), int(change.Row->Text->size()), SQLITE_STATIC);
    }
    query.Next(step);
}

}  // namespace

PrefsDatabase::Written PrefsDatabase::Apply(const std::vector<PrefsChange>& changes, int busyMs,
                                            std::string& reason) {
    sqlite3_busy_timeout(db, busyMs);
    Step step;
    // IMMEDIATE takes the write lock at the start, so another program's lock shows up here, before
    // any change is applied.
    Exec(db, "BEGIN IMMEDIATE", step);
    for (const PrefsChange& change : changes) ApplyOne(db, change, step);
    Exec(db, "COMMIT", step);
    if (!step.Failed()) return Written::Saved;
    // Autocommit is off only while a transaction is open. A failed BEGIN never opened one and some
    // errors roll back by themselves, but after a busy COMMIT it is still open and would make the
    // next BEGIN fail.
    if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    reason = step.Why;
    return Classify(step.Code) == Verdict::Busy ? Written::Busy : Written::Failed;
}

}  // namespace chainfall::platform
