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
};

}  // namespace chainfall::platform
