#pragma once

#include <array>
#include <memory>
#include <string>

#include "board/game_configuration.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/runtime/backend.h"
#include "platform/runtime/runtime.h"
#include "platform/services/clock.h"
#include "progress/coins_system.h"
#include "progress/economy_test_support.h"
#include "progress/join_game_helper.h"

namespace chainfall::reward_test {

// The program's store seen through a run, counting the player's actions as the store sees them:
// each outermost batch is one action, and a write outside any batch is a write on its own.
class BatchWatch final : public platform::Preferences {
public:
    explicit BatchWatch(platform::Preferences& target) : target(target) {}

    int GetInt(const std::string& key, int def) const override { return target.GetInt(key, def); }
    void SetInt(const std::string& key, int value) override { Wrote(), target.SetInt(key, value); }
    std::string GetString(const std::string& key, const std::string& def) const override {
        return target.GetString(key, def);
    }
    void SetString(const std::string& key, const std::string& value) override {
        Wrote(), target.SetString(key, value);
    }
    bool HasKey(const std::string& key) const override { return target.HasKey(key); }
    void DeleteKey(const std::string& key) override { Wrote(), target.DeleteKey(key); }
    void BeginBatch() override { ++depth; }
    void EndBatch(bool keep) override {
        if (--depth == 0 && keep) ++Commits;
    }

    int Commits = 0;
    int LooseWrites = 0;  // writes outside any batch

private:
    void Wrote() {
        if (depth == 0) ++LooseWrites;
    }

    platform::Preferences& target;
    int depth = 0;
};

// One launch over a store that outlives it, with a UTC wall clock the test sets and a seed.
struct RewardLaunch {
    explicit RewardLaunch(platform::Preferences& store, const std::string& utc = "2027-01-04T12:00:00Z",
                          uint32_t seed = 1)
        : runtime(std::make_unique<platform::HeadlessBackend>(), Services(store, utc, seed)) {
        coins.GameConfig = &config;
    }

    platform::SettableClock& Clock() { return static_cast<platform::SettableClock&>(runtime.GetClock()); }
    BatchWatch& Watch() { return static_cast<BatchWatch&>(runtime.Prefs()); }
    void SetUtc(const std::string& utc) { Clock().Set(economy_test::Moment(utc)); }

    GameConfiguration config = economy_test::TestConfig();
    platform::Runtime runtime;
    CoinsSystem coins;

private:
    static platform::RuntimeServices Services(platform::Preferences& store, const std::string& utc,
                                              uint32_t seed) {
        platform::RuntimeServices services;
        services.prefs = std::make_unique<BatchWatch>(store);
        services.clock = std::make_unique<platform::SettableClock>(economy_test::Moment(utc));
        services.seed = seed;
        return services;
    }
};

// The coin balance and the stock of each powerup, to compare before and after an action.
struct Holdings {
    int coins = 0;
    std::array<int, 4> stock{};

    static Holdings Of(const platform::Preferences& store) {
        Holdings held;
        held.coins = store.GetInt(PrefKeys::NumCoins);
        for (int type = 0; type < 4; ++type)
            held.stock[size_t(type)] = store.GetInt(PrefKeys::NumBoosters(type));
        return held;
    }
    // These holdings with `item` added.
    Holdings With(const PowerupItemConfig& item) const {
        Holdings after = *this;
        if (item.powerupType == PowerupType::Coin) {
            after.coins += item.value;
        } else {
            after.stock[size_t(item.powerupType)] += item.value;
        }
        return after;
    }
    bool operator==(const Holdings&) const = default;
};

}  // namespace chainfall::reward_test
