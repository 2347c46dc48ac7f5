#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/prefs/preferences.h"

namespace chainfall::platform {

// Preferences in one SQLite table, prefs(key, int_value, text_value), in WAL mode with full sync:
// every set or delete is its own transaction and is on disk when the call returns. Keys and values
// are always bound parameters. An int write clears the text and a text write clears the int, so a
// key read as the other type gives the default.
//
// A file that cannot be read as a database is logged and renamed to "<name>.corrupt-<timestamp>"
// (with its -wal/-shm companions) and a fresh store is created. If no file can be used at all
// (for example another process holds it locked) the store lives in memory for the run.
class SqlitePreferences final : public Preferences {
public:
    explicit SqlitePreferences(std::filesystem::path file);
    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    // dataDir/prefs.db, else $XDG_DATA_HOME/chainfall/prefs.db, else
    // $HOME/.local/share/chainfall/prefs.db (prefs.db in the working folder without a home).
    static std::filesystem::path DefaultPath(std::optional<std::filesystem::path> dataDir);

    // False when the store fell back to memory and nothing will outlive the run.
    bool IsPersistent() const { return persistent; }

    int GetInt(const std::string& key, int def = 0) const override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key, const std::string& def = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void BeginBatch() override;
    void EndBatch(bool keep) override;

private:
    struct Connection;

    void OpenOrRecover();

    std::filesystem::path file;
    std::unique_ptr<Connection> connection;
    bool persistent = false;
    int batchDepth = 0;
    bool batchKept = true;  // no level of the open batch was dropped
};

}  // namespace chainfall::platform
