#pragma once

#include <exception>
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
    // keys). Batches nest; the outermost end makes them durable, or drops them all when any level
    // ended with `keep` false.
    virtual void BeginBatch() {}
    virtual void EndBatch(bool keep) { (void)keep; }
};

// A batch for the length of a scope. A scope left by an exception keeps none of its writes: half
// an action is never saved.
class PreferencesBatch {
public:
    explicit PreferencesBatch(Preferences* prefs) : prefs(prefs), exceptions(std::uncaught_exceptions()) {
        if (prefs) prefs->BeginBatch();
    }
    ~PreferencesBatch() {
        if (prefs) prefs->EndBatch(std::uncaught_exceptions() == exceptions);
    }
    PreferencesBatch(const PreferencesBatch&) = delete;
    PreferencesBatch& operator=(const PreferencesBatch&) = delete;

private:
    Preferences* prefs;
    int exceptions;
};

}  // namespace chainfall::platform
