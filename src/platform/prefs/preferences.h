#pragma once

#include <string>

namespace chainfall::platform {

// The persistent key-value store of 32-bit integers and strings. An absent key reads as the
// default. A key holds one value at a time: setting it as an int discards its text and the other
// way round, and reading it as the other type gives the default.
class Preferences {
public:
    virtual ~Preferences() = default;

    virtual int GetInt(const std::string& key, int def = 0) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& def = "") const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;

    // Writes between the two land together or not at all (one player action that changes several
    // keys). Batches nest; the outermost commit makes them durable.
    virtual void BeginBatch() {}
    virtual void CommitBatch() {}
};

// A batch for the length of a scope.
class PreferencesBatch {
public:
    explicit PreferencesBatch(Preferences* prefs) : prefs(prefs) {
        if (prefs) prefs->BeginBatch();
    }
    ~PreferencesBatch() {
        if (prefs) prefs->CommitBatch();
    }
    PreferencesBatch(const PreferencesBatch&) = delete;
    PreferencesBatch& operator=(const PreferencesBatch&) = delete;

private:
    Preferences* prefs;
};

}  // namespace chainfall::platform
