#pragma once

#include <map>
#include <string>
#include <variant>

#include "platform/prefs/preferences.h"

namespace chainfall::platform {

// Preferences that live as long as the object: for tests and tools that must not touch the disk.
class MemoryPreferences final : public Preferences {
public:
    int GetInt(const std::string& key, int def = 0) const override;
    void SetInt(const std::string& key, int value) override { values[key] = value; }
    std::string GetString(const std::string& key, const std::string& def = "") const override;
    void SetString(const std::string& key, const std::string& value) override { values[key] = value; }
    bool HasKey(const std::string& key) const override { return values.count(key) != 0; }
    void DeleteKey(const std::string& key) override { values.erase(key); }

private:
    std::map<std::string, std::variant<int, std::string>> values;
};

}  // namespace chainfall::platform
