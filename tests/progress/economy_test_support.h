/*
 * Lets the economy tests run the program several times over one store, with fixed prices and a
 * clock they control. Launch builds a headless runtime and gives it the caller's store wrapped in
 * RunPreferences, so the runtime owns just the wrapper and the data survive it. Reads and batch
 * calls pass straight through, while writes go through one counter that can end the run. The
 * caller's store has to outlive the launch.
 */
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "board/game_configuration.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/runtime/backend.h"
#include "platform/runtime/runtime.h"
#include "platform/services/clock.h"
#include "progress/utc_time_text.h"

namespace chainfall::economy_test {

// The numbers the economy tests play with.
inline GameConfiguration TestConfig() {
    GameConfiguration config;
    config.MaxLives = 5;
    config.TimeToNextLife = 1200;
    config.LivesRefillCost = 200;
    config.InitialCoins = 500;
    config.RewardedAdCoins = 100;
    IapItem small{"coins.small", "$0.99", 500, 0, false, false, CoinIcon::VerySmall};
    IapItem large{"coins.large", "$9.99", 8000, 60, false, true, CoinIcon::Large};
    IapItem popular{"coins.popular", "$4.99", 3500, 40, true, true, CoinIcon::MediumSmall};
    // Listed by rising number of coins, 500, 3500 and 8000, and not in the order declared above.
    config.IapItems = {small, popular, large};
    return config;
}

inline std::chrono::system_clock::time_point Moment(const std::string& utc) {
    // The text must be a valid moment, since the result is used without a check.
    return *ParseUtc(utc);
}

// The program's store seen through a run: every write goes to `target`, and the write numbered
// `endAtWrite` (from 1) ends the program instead, as a crash or the system closing it would.
class RunPreferences final : public platform::Preferences {
public:
    // A type of its own, so that a test can expect exactly this end and no other runtime_error.
    struct ProgramEnded : std::runtime_error {
        ProgramEnded() : std::runtime_error("the program ended") {}
    };

    // With endAtWrite at 0 the run is not cut short, because the counter is already 1 when it is
    // first compared.
    explicit RunPreferences(platform::Preferences& target, int endAtWrite = 0)
        : target(target), endAtWrite(endAtWrite) {}

    int GetInt(const std::string& key, int def) const override { return target.GetInt(key, def); }
    void SetInt(const std::string& key, int value) override {
        Write([&] { target.SetInt(key, value); });
    }
    std::string GetString(const std::string& key, const std::string& def) const override {
        return target.GetString(key, def);
    }
    void SetString(const std::string& key, const std::string& value) override {
        Write([&] { target.SetString(key, value); });
    }
    bool HasKey(const std::string& key) const override { return target.HasKey(key); }
    void DeleteKey(const std::string& key) override {
        Write([&] { target.DeleteKey(key); });
    }
    // Batch calls are not counted. They still reach the target while ProgramEnded unwinds, so an
    // open batch can be closed without being kept.
    void BeginBatch() override { target.BeginBatch(); }
    void EndBatch(bool keep) override { target.EndBatch(keep); }

private:
    template <class Fn>
    void Write(Fn&& write) {
        // Counting comes before the comparison and the throw before the write. With endAtWrite 3,
        // writes 1 and 2 reach the target and the third does not; a fourth would pass again.
        if (++writes == endAtWrite) throw ProgramEnded();
        write();
    }

    platform::Preferences& target;
    int endAtWrite;
    int writes = 0;
};

// One launch of the program over a store that outlives it, with a wall clock the test sets.
struct Launch {
    explicit Launch(platform::Preferences& store,
                    std::chrono::system_clock::time_point now = Moment("2027-01-04T12:00:00Z"),
                    int endAtWrite = 0)
        : runtime(std::make_unique<platform::HeadlessBackend>(), Services(store, now, endAtWrite)) {}

    // The cast holds because Services below installs a SettableClock.
    platform::SettableClock& Clock() { return static_cast<platform::SettableClock&>(runtime.GetClock()); }
    platform::Preferences& Prefs() { return runtime.Prefs(); }

    platform::Runtime runtime;

private:
    // Static because it runs while runtime is still being constructed, when no member can be used
    // yet.
    static platform::RuntimeServices Services(platform::Preferences& store,
                                              std::chrono::system_clock::time_point now, int endAtWrite) {
        platform::RuntimeServices services;
        services.prefs = std::make_unique<RunPreferences>(store, endAtWrite);
        services.clock = std::make_unique<platform::SettableClock>(now);
        return services;
    }
};

}  // namespace chainfall::economy_test
