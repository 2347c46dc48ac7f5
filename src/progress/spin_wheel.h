#pragma once

#include <optional>

#include "board/game_configuration.h"

namespace chainfall {

class CoinsSystem;

// The lucky wheel: eight segments holding the configuration's spinRewards in order, each as
// likely as the others. A spin is paid with SpinPrice coins or with a watched rewarded ad.
//
// The prize is drawn, charged and credited in one batch when the spin starts; the wheel's
// turning only shows it. A program that ends during the eight seconds of turning thus keeps
// both the charge and the prize, never one without the other.
class SpinWheel {
public:
    static constexpr int Segments = 8;

    SpinWheel(const GameConfiguration& config, CoinsSystem& coins) : config(config), coins(coins) {}

    // Segments that hold a prize: a wheel without one cannot be spun.
    int PrizeCount() const;
    // Strictly more coins than SpinPrice (an equal balance is not enough) and a prize to win.
    bool CanPay() const;
    // The segment won; none when the spin cannot be paid, and then nothing is charged.
    std::optional<int> SpinForCoins();
    // A free spin, granted by a watched ad; none without a prize to win.
    std::optional<int> SpinForAd();

    const PowerupItemConfig& Prize(int segment) const { return config.spinRewards[size_t(segment)]; }

private:
    std::optional<int> Spin(int price);

    const GameConfiguration& config;
    CoinsSystem& coins;
};

}  // namespace chainfall
