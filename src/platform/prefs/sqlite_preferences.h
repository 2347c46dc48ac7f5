#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/prefs/preferences.h"
#include "platform/prefs/prefs_database.h"

namespace chainfall::platform {

class PrefsWriter;

// Preferences in one SQLite table, prefs(key, int_value, text_value), in WAL mode with full sync.
// Reads come from a copy held in memory. Every set or delete outside a batch is its own
// transaction and is on disk when the call returns, unless the file cannot be written just then
// (another program holds it, the disk is full): then the change waits, in order, and a background
// thread saves it as soon as it can, so a call never stalls for more than a few milliseconds. That
// is reported once, not per write. Keys and values are always bound parameters.
//
// Only a file SQLite calls not a database or damaged is renamed to "<name>.corrupt-<timestamp>"
// (with its -wal/-shm companions) and replaced by a fresh store. Anything else that keeps the file
// from being used (no permission, a folder, a prefs table of another layout, another program
// holding it at launch) is reported once, naming the file, which is left exactly as it was; the
// store then lives in memory for the run.
class SqlitePreferences final : public Preferences {
public:
    explicit SqlitePreferences(std::filesystem::path file);
    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    // dataDir/prefs.db, else $XDG_DATA_HOME/chainfall/prefs.db, else
    // $HOME/.local/share/chainfall/prefs.db (prefs.db in the working folder without a home).
    static std::filesystem::path DefaultPath(std::optional<std::filesystem::path> dataDir);

    // False when the store runs in memory, or while changes wait for the file to take them.
    bool IsPersistent() const;
    // True once every change made so far is on disk; waits at most `limit`.
    bool WaitUntilSaved(std::chrono::milliseconds limit);

    int GetInt(const std::string& key, int def = 0) const override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key, const std::string& def = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void BeginBatch() override;
    void EndBatch(bool keep) override;

private:
    void Open();
    void Change(const std::string& key, std::optional<PrefsRow> row);
    void Save(std::vector<PrefsChange> unit);

    std::filesystem::path file;
    PrefsRows rows;
    std::unique_ptr<PrefsWriter> writer;  // null when the store lives in memory
    int batchDepth = 0;
    bool batchKept = true;  // no level of the open batch was dropped
    std::vector<PrefsChange> batch;
    PrefsRows beforeBatch;
};

}  // namespace chainfall::platform
