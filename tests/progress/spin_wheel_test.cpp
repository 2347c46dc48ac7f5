/*
 * Checks what a spin charges, where it lands, what it credits and how it is written. A spin for
 * coins or for an ad returns the segment it landed on, or nothing when refused. The tests look
 * that segment up in the prize table and compare the player's holdings before and after. Landings
 * follow the launch's seed, so even the test of the odds gives the same result on each run.
 */
#include "progress/spin_wheel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "progress/reward_test_support.h"

namespace chainfall::reward_test {
namespace {

// No two entries match in both type and amount, so crediting a neighbouring segment's prize would
// show in the holdings.
std::vector<PowerupItemConfig> EightPrizes() {
    return {{PowerupType::Coin, 50},  {PowerupType::Crusher, 1}, {PowerupType::Bomb, 2},
            {PowerupType::Coin, 300}, {PowerupType::Swap, 1},    {PowerupType::ColorBomb, 1},
            {PowerupType::Bomb, 1},   {PowerupType::Coin, 150}};
}

class SpinWheelTest : public ::testing::Test {
protected:
    SpinWheelTest() {
        launch.config.SpinPrice = 100;
        launch.config.spinRewards = EightPrizes();
    }
    void SetCoins(int coins) { store.SetInt(PrefKeys::NumCoins, coins); }

    // Declared in the order they depend on each other: the launch uses the store, and the wheel
    // uses the launch's configuration and coins. The wheel is built before the constructor body
    // sets the price and prizes, so it must see later changes to the configuration.
    platform::MemoryPreferences store;
    RewardLaunch launch{store};
    SpinWheel wheel{launch.config, launch.coins};
};

TEST_F(SpinWheelTest, ASpinChargesOnceAndCreditsThePrizeOfItsSegment) {
    struct Case {
        bool byAd;
        int price;
    };
    for (const Case& c : std::vector<Case>{{false, 100}, {true, 0}}) {
        for (int spin = 0; spin < 40; ++spin) {
            SetCoins(1000);
            const Holdings before = Holdings::Of(store);
            const std::optional<int> segment = c.byAd ? wheel.SpinForAd() : wheel.SpinForCoins();
            ASSERT_TRUE(segment.has_value());
            ASSERT_GE(*segment, 0);
            ASSERT_LT(*segment, SpinWheel::Segments);
            // Landing on segment 3 for coins gives 1000 + 300 - 100 = 1200, and by ad 1300.
            Holdings expected = before.With(EightPrizes()[size_t(*segment)]);
            expected.coins -= c.price;
            EXPECT_EQ(Holdings::Of(store), expected) << "segment " << *segment << (c.byAd ? " by ad" : "");
        }
    }
}

TEST_F(SpinWheelTest, TooFewCoinsSpinNothingAndChargeNothing) {
    // Exactly the price is not enough: 100 coins are refused and 101 are accepted.
    for (int coins : {100, 99, 0}) {
        SetCoins(coins);
        const Holdings before = Holdings::Of(store);
        EXPECT_FALSE(wheel.CanPay()) << coins;
        EXPECT_FALSE(wheel.SpinForCoins().has_value()) << coins;
        EXPECT_EQ(Holdings::Of(store), before) << coins;
    }
    SetCoins(101);
    EXPECT_TRUE(wheel.SpinForCoins().has_value());
}

TEST_F(SpinWheelTest, ASpinIsOneWriteOfTheStore) {
    SetCoins(1000);
    BatchWatch& watch = launch.Watch();
    for (bool byAd : {false, true}) {
        const int commits = watch.Commits, loose = watch.LooseWrites;
        ASSERT_TRUE((byAd ? wheel.SpinForAd() : wheel.SpinForCoins()).has_value());
        // Charge and prize share one batch, so neither can be kept without the other.
        EXPECT_EQ(watch.Commits, commits + 1) << byAd;
        EXPECT_EQ(watch.LooseWrites, loose) << byAd;
    }
}

// Each segment as likely as the others: a prize on two segments comes twice as often.
TEST_F(SpinWheelTest, ManySeededSpinsFollowTheWheelsTable) {
    launch.config.spinRewards[6] = launch.config.spinRewards[2];  // two bomb segments of 2
    constexpr int Spins = 16000;
    std::map<int, int> landed;
    for (int spin = 0; spin < Spins; ++spin) {
        SetCoins(1000);
        ++landed[*wheel.SpinForAd()];
    }
    const double perSegment = Spins / double(SpinWheel::Segments);
    // Four standard deviations of a binomial count. With eight segments, 2000 landings are
    // expected on each, give or take about 167.
    const double tolerance = 4 * std::sqrt(perSegment * (1 - 1.0 / SpinWheel::Segments));
    for (int segment = 0; segment < SpinWheel::Segments; ++segment)
        EXPECT_NEAR(landed[segment], perSegment, tolerance) << "segment " << segment;
    EXPECT_NEAR(landed[2] + landed[6], 2 * perSegment, 2 * tolerance);
}

TEST_F(SpinWheelTest, TheSameSeedLandsTheSameWay) {
    // Each run has its own store and launch, so only the seed can make two runs differ.
    auto landings = [](uint32_t seed) {
        platform::MemoryPreferences other;
        RewardLaunch run{other, "2027-01-04T12:00:00Z", seed};
        run.config.spinRewards = EightPrizes();
        SpinWheel seeded{run.config, run.coins};
        std::vector<int> segments;
        for (int spin = 0; spin < 20; ++spin) segments.push_back(*seeded.SpinForAd());
        return segments;
    };
    EXPECT_EQ(landings(7), landings(7));
    EXPECT_NE(landings(7), landings(8));
}

TEST_F(SpinWheelTest, AWheelWithFewerPrizesLandsOnlyOnThem) {
    launch.config.spinRewards.resize(3);
    SetCoins(100000);
    // 200 spins at 100 cost at most 20000 of the 100000 coins, so none is refused for want of
    // money.
    for (int spin = 0; spin < 200; ++spin) EXPECT_LT(*wheel.SpinForCoins(), 3);
    launch.config.spinRewards.clear();
    const Holdings before = Holdings::Of(store);
    EXPECT_FALSE(wheel.SpinForCoins().has_value());
    EXPECT_FALSE(wheel.SpinForAd().has_value());
    EXPECT_EQ(Holdings::Of(store), before);
}

}  // namespace
}  // namespace chainfall::reward_test
