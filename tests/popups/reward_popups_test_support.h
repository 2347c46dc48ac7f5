#pragma once

#include <array>
#include <chrono>
#include <string>

#include "platform/runtime/engine.h"
#include "platform/services/clock.h"
#include "popups/economy_popups_test_support.h"
#include "progress/join_game_helper.h"
#include "progress/utc_time_text.h"

namespace chainfall::screens_test {

// The economy popups' scene with a wall clock the test sets (UTC) and a known coin balance.
class RewardPopupsTest : public EconomyPopupsTest {
protected:
    RewardPopupsTest() { platform::Engine::Current().clock = &clock; }

    void SetUtc(const std::string& utc) { clock.Set(*ParseUtc(utc)); }
    void NextDay() { clock.Advance(24 * 3600); }
    int Coins() { return Prefs().GetInt(PrefKeys::NumCoins); }
    int Stock(PowerupType type) { return Prefs().GetInt(PrefKeys::NumBoosters(int(type))); }
    // Coins and the four powerups' stock, to compare before and after a press.
    std::array<int, 5> Holdings() {
        return {Coins(), Stock(PowerupType::Crusher), Stock(PowerupType::Bomb), Stock(PowerupType::Swap),
                Stock(PowerupType::ColorBomb)};
    }
    std::array<int, 5> With(std::array<int, 5> held, const PowerupItemConfig& item) {
        held[item.powerupType == PowerupType::Coin ? 0 : size_t(item.powerupType) + 1] += item.value;
        return held;
    }

    platform::SettableClock clock{*ParseUtc("2027-01-04T12:00:00Z")};
};

}  // namespace chainfall::screens_test
