#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace chainfall::platform {

// One stored key as SQLite holds it; a column of another type reads as absent.
struct PrefsRow {
    std::optional<std::int64_t> Int;
    std::optional<std::string> Text;
};
using PrefsRows = std::map<std::string, PrefsRow, std::less<>>;

// One change; a row without either value deletes the key.
struct PrefsChange {
    std::string Key;
    std::optional<PrefsRow> Row;
};

// The prefs(key, int_value, text_value) table of one file in WAL mode with full sync. Opening
// only reads until the file is known to be ours and sound, so a file that is refused is left
// exactly as it was.
class PrefsDatabase {
public:
    enum class Verdict {
        Ready,
        Corrupt,   // SQLite calls it not a database or damaged: the caller may move it aside
        Busy,      // another program holds it
        Unusable,  // anything else: permissions, a folder, another table layout, no room
    };
    struct Opened {
        Verdict Outcome = Verdict::Unusable;
        std::string Reason;  // why it is not Ready, for the player's log
        std::unique_ptr<PrefsDatabase> Database;
        PrefsRows Rows;  // what the file holds, when Ready
    };
    enum class Written { Saved, Busy, Failed };

    static Opened Open(const std::filesystem::path& file);
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // Applies the changes in one transaction, waiting at most `busyMs` for another program's lock.
    Written Apply(const std::vector<PrefsChange>& changes, int busyMs, std::string& reason);

private:
    PrefsDatabase() = default;
    sqlite3* db = nullptr;
};

}  // namespace chainfall::platform
