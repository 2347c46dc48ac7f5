/*
 * Draws a prize segment, takes the price and credits the prize. Both public spins first make sure
 * there is a prize, then share Spin and differ only in the price they pass.
 */
#include "progress/spin_wheel.h"

#include <algorithm>

#include "platform/prefs/preferences.h"
#include "platform/runtime/engine.h"
#include "platform/services/random.h"
#include "progress/coins_system.h"
#include "progress/reward_credit.h"

namespace chainfall {

using platform::Engine;

int SpinWheel::PrizeCount() const {
    // Rewards after the eighth are left out; with five configured, the count is 5.
    return std::min(int(config.spinRewards.size()), Segments);
}

bool SpinWheel::CanPay() const {
    return PrizeCount() > 0 && coins.CheckCoin(config.SpinPrice);
}

std::optional<int> SpinWheel::SpinForCoins() {
    if (!CanPay()) return std::nullopt;
    return Spin(std::max(config.SpinPrice, 0));
}

std::optional<int> SpinWheel::SpinForAd() {
    if (PrizeCount() == 0) return std::nullopt;
    return Spin(0);
}

std::optional<int> SpinWheel::Spin(int price) {
    platform::Random* random = Engine::Current().random;
    const int segment = random ? random->Range(0, PrizeCount()) : 0;
    // Opened before the charge and held until the return, so it spans both charge and credit.
    platform::PreferencesBatch batch(Engine::Current().prefs);
    if (price > 0) coins.SpendCoins(price);
    RewardPowerup(Prize(segment), coins);
    return segment;
}

}  // namespace chainfall
