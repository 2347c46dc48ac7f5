#pragma once

#include <string>

#include "platform/prefs/preferences.h"

namespace chainfall {

// A runtime's handle on a store it does not own, so the store outlives the runtime (a relaunch
// of an in-memory run finds the same saved data).
class PreferencesView final : public platform::Preferences {
public:
    explicit PreferencesView(platform::Preferences& store) : store(store) {}

    int GetInt(const std::string& key, int def) const override { return store.GetInt(key, def); }
    void SetInt(const std::string& key, int value) override { store.SetInt(key, value); }
    std::string GetString(const std::string& key, const std::string& def) const override {
        return store.GetString(key, def);
    }
    void SetString(const std::string& key, const std::string& value) override { store.SetString(key, value); }
    bool HasKey(const std::string& key) const override { return store.HasKey(key); }
    void DeleteKey(const std::string& key) override { store.DeleteKey(key); }

private:
    platform::Preferences& store;
};

}  // namespace chainfall
