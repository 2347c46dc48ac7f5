/*
 * Turns a reward into stored stock: coins go through the coin store, powerups from Crusher to
 * ColorBomb add to a count in the preferences, and other types credit nothing.
 */
#include "progress/reward_credit.h"

#include <algorithm>
#include <climits>

#include "platform/prefs/preferences.h"
#include "platform/runtime/engine.h"
#include "progress/coins_system.h"
#include "progress/join_game_helper.h"

namespace chainfall {

namespace {

bool IsPowerup(PowerupType type) {
    const int value = int(type);
    return value >= int(PowerupType::Crusher) && value <= int(PowerupType::ColorBomb);
}

}  // namespace

// A negative amount would take stock away: it counts as none, as for coins.
void RewardPowerup(const PowerupItemConfig& item, CoinsSystem& coins) {
    const int amount = std::max(item.value, 0);
    if (item.powerupType == PowerupType::Coin) return coins.BuyCoins(amount);
    platform::Preferences* prefs = platform::Engine::Current().prefs;
    if (!prefs || !IsPowerup(item.powerupType)) return;
    const std::string key = PrefKeys::NumBoosters(int(item.powerupType));
    // A negative stored count is read as 0. The sum is taken in 64 bits, so 2147483640 + 10 stops
    // at 2147483647 instead of overflowing.
    const long long stock = (long long)std::max(prefs->GetInt(key), 0) + amount;
    prefs->SetInt(key, int(std::min(stock, (long long)INT_MAX)));
}

PowerupItemConfig Doubled(const PowerupItemConfig& item) {
    PowerupItemConfig twice = item;
    // A negative amount stays negative: -3 becomes -6, which RewardPowerup then counts as 0.
    twice.value = int(std::clamp((long long)item.value * 2, (long long)INT_MIN, (long long)INT_MAX));
    return twice;
}

}  // namespace chainfall
