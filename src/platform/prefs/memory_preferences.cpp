/*
 * Looks values up in a map whose entries hold either an int or a string; an absent key and a value
 * of the other type both yield the caller's default.
 */
#include "platform/prefs/memory_preferences.h"

namespace chainfall::platform {

int MemoryPreferences::GetInt(const std::string& key, int def) const {
    auto it = values.find(key);
    if (it == values.end()) return def;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : def;
}

std::string MemoryPreferences::GetString(const std::string& key, const std::string& def) const {
    auto it = values.find(key);
    if (it == values.end()) return def;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : def;
}

}  // namespace chainfall::platform
