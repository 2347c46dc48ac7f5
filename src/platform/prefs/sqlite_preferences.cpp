/*
 * Answers reads from a copy of the rows in memory and passes changes to a writer that puts them in
 * the file. Open fills the copy and creates the writer; if the file cannot be used, the writer
 * stays null and changes live in memory alone. Outside a batch a change is sent as a unit of its
 * own. Inside one, changes gather until the outermost EndBatch, which sends them as one unit or
 * restores the copy BeginBatch took.
 */
#include "platform/prefs/sqlite_preferences.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <utility>

#include "platform/prefs/prefs_writer.h"
#include "platform/services/log.h"

namespace chainfall::platform {
namespace fs = std::filesystem;
namespace {

// At exit, changes still waiting for the file get this long to land.
constexpr auto kLastChance = std::chrono::seconds(2);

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
    // Numbering starts at 2, so the names run base, base-2, base-3. The search matters because a
    // rename replaces an existing file without asking.
    for (int n = 2; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
    fs::rename(file, aside, ec);
    if (ec) {
        Log::Error("preferences: cannot move " + file.string() + " aside: " + ec.message());
        return;
    }
    Log::Error("preferences: moved the unreadable store to " + aside.string());
    for (const char* companion : {"-wal", "-shm"}) {
        // A companion is often absent, so a failure is not reported. One left behind would lie
        // beside the fresh store under the name SQLite expects for its own log.
        fs::rename(file.string() + companion, aside.string() + companion, ec);
    }
}

}  // namespace

SqlitePreferences::SqlitePreferences(fs::path file) : file(std::move(file)) {
    Open();
}

SqlitePreferences::~SqlitePreferences() {
    // An open batch is half an action: none of it is saved, as if the program had been killed.
    if (!writer) return;
    // Close blocks until the queue is empty or the time is up, and returns the number of units
    // still unsaved.
    if (const std::size_t lost = writer->Close(kLastChance); lost > 0) {
        Log::Error("preferences: " + std::to_string(lost) + " changes could not be saved to " +
                   file.string() + ": " + writer->Check().Reason);
    }
}

void SqlitePreferences::Open() {
    std::error_code ec;
    // An error is not reported here: if the folder is missing, opening the file fails next and
    // supplies the reason.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    PrefsDatabase::Opened opened = PrefsDatabase::Open(file);
    if (opened.Outcome == PrefsDatabase::Verdict::Corrupt) {
        Log::Error("preferences: " + file.string() + " is unreadable (" + opened.Reason +
                   "); starting fresh");
        MoveAside(file);
        // If the move worked, this creates an empty store. If it did not, the same damaged file is
        // found again and the verdict leads to the error below.
        opened = PrefsDatabase::Open(file);
    }
    if (opened.Outcome == PrefsDatabase::Verdict::Ready) {
        rows = std::move(opened.Rows);
        writer = std::make_unique<PrefsWriter>(std::move(opened.Database));
        return;
    }
    const std::string why = opened.Outcome == PrefsDatabase::Verdict::Busy
                                ? "another program is using it (" + opened.Reason + ")"
                                : opened.Reason;
    Log::Error("preferences: cannot use " + file.string() + ": " + why +
               "; the file is left as it is, and progress of this session will not be saved");
}

fs::path SqlitePreferences::DefaultPath(std::optional<fs::path> dataDir) {
    if (dataDir) return *dataDir / "prefs.db";
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, so the store's place does not depend on the working
    // folder as long as HOME is set.
    if (xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "chainfall" / "prefs.db";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "chainfall" / "prefs.db";
    return "prefs.db";
}

bool SqlitePreferences::IsPersistent() const {
    return writer && writer->Waiting() == 0;
}

bool SqlitePreferences::WaitUntilSaved(std::chrono::milliseconds limit) {
    return writer && writer->WaitUntilSaved(limit);
}

int SqlitePreferences::GetInt(const std::string& key, int def) const {
    const auto it = rows.find(key);
    if (it == rows.end() || !it->second.Int) return def;
    const std::int64_t stored = *it->second.Int;
    // The column holds 64 bits: a stored 3000000000 is above the int maximum of 2147483647 and
    // reads as the default instead of a truncated number.
    const bool fits = stored >= std::numeric_limits<int>::min() && stored <= std::numeric_limits<int>::max();
    return fits ? int(stored) : def;
}

std::string SqlitePreferences::GetString(const std::string& key, const std::string& def) const {
    const auto it = rows.find(key);
    return it == rows.end() || !it->second.Text ? def : *it->second.Text;
}

bool SqlitePreferences::HasKey(const std::string& key) const {
    return rows.contains(key);
}

void SqlitePreferences::SetInt(const std::string& key, int value) {
    // The whole row is replaced with the other value empty, which is how setting an int discards
    // the key's text; SetString does the reverse.
    Change(key, PrefsRow{value, std::nullopt});
}

void SqlitePreferences::SetString(const std::string& key, const std::string& value) {
    Change(key, PrefsRow{std::nullopt, value});
}

void SqlitePreferences::DeleteKey(const std::string& key) {
    Change(key, std::nullopt);
}

// Updates memory first, so a read right after the call sees the new value even while the file is
// busy. An empty `row` deletes the key.
void SqlitePreferences::Change(const std::string& key, std::optional<PrefsRow> row) {
    if (row) {
        rows[key] = *row;
    } else {
        rows.erase(key);
    }
    if (batchDepth > 0) {
        // Repeated changes to one key are all kept and applied in order, so the last one wins in
        // the file as it does in memory.
        batch.push_back({key, std::move(row)});
        return;
    }
    Save({PrefsChange{key, std::move(row)}});
}

void SqlitePreferences::Save(std::vector<PrefsChange> unit) {
    if (!writer || unit.empty()) return;
    writer->Save(std::move(unit));
    // Asked after each save, this also notices that the background thread has caught up since: the
    // state goes from Waiting to Saved and is logged once.
    const PrefsWriter::Report report = writer->Check();
    if (!report.Changed) return;
    if (report.Now == PrefsWriter::State::Waiting) {
        Log::Error("preferences: cannot save to " + file.string() + " now (" + report.Reason +
                   "); changes are kept and saved as soon as it takes them");
    } else {
        Log::Info("preferences: " + file.string() + " takes changes again; every waiting change is saved");
    }
}

void SqlitePreferences::BeginBatch() {
    // Only the outermost level takes the copy; an inner one would overwrite it with rows already
    // changed by this batch.
    if (batchDepth++ > 0) return;
    beforeBatch = rows;
    batch.clear();
}

void SqlitePreferences::EndBatch(bool keep) {
    if (batchDepth == 0) return;
    // A single false sticks: an inner level ended with false and an outer one with true still drop
    // everything.
    batchKept = batchKept && keep;
    if (--batchDepth > 0) return;
    // The exchange sets the flag back to true, so a dropped batch does not doom the next one.
    if (std::exchange(batchKept, true)) {
        Save(std::exchange(batch, {}));
    } else {
        // Nothing of the batch has reached the writer yet, so restoring the rows in memory undoes
        // it completely.
        rows = std::exchange(beforeBatch, {});
        batch.clear();
    }
}

}  // namespace chainfall::platform
