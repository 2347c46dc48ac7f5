/*
 * Checks that a level's gift can be opened once, plain or doubled, and stays opened when the
 * program starts again. The waiting gift is a mark in the store, so each test sets LevelGift,
 * opens the gift through a launch and compares the holdings.
 */
#include "progress/gift_reward.h"

#include <gtest/gtest.h>

#include <vector>

#include "progress/reward_test_support.h"

namespace chainfall::reward_test {
namespace {

TEST(GiftRewardTest, AGiftIsCreditedOnceAndIsGoneAfterARelaunch) {
    struct Case {
        PowerupItemConfig reward;
        bool doubled;
        PowerupItemConfig credited;
    };
    // Doubling changes only the amount, 2 bombs to 4 or 150 coins to 300, and keeps the type.
    const std::vector<Case> cases = {
        {{PowerupType::Bomb, 2}, true, {PowerupType::Bomb, 4}},
        {{PowerupType::Bomb, 2}, false, {PowerupType::Bomb, 2}},
        {{PowerupType::Coin, 150}, true, {PowerupType::Coin, 300}},
        {{PowerupType::Swap, 1}, false, {PowerupType::Swap, 1}},
    };
    for (const Case& c : cases) {
        platform::MemoryPreferences store;
        store.SetInt(PrefKeys::NumCoins, 20);
        store.SetInt(PrefKeys::LevelGift(14), 1);
        {
            // This launch ends with the block, so the relaunch knows only what the store kept.
            RewardLaunch launch{store};
            const Holdings before = Holdings::Of(store);
            EXPECT_TRUE(GiftReward::Open(14, c.reward, c.doubled, launch.coins));
            EXPECT_FALSE(GiftReward::Open(14, c.reward, c.doubled, launch.coins)) << "opened twice";
            EXPECT_EQ(Holdings::Of(store), before.With(c.credited)) << c.credited.value;
            // Coins go to the balance, so the stock key of the Coin type stays empty in each case.
            EXPECT_EQ(store.GetInt(PrefKeys::NumBoosters(int(PowerupType::Coin))), 0);
        }
        RewardLaunch relaunch{store};
        const Holdings after = Holdings::Of(store);
        EXPECT_FALSE(GiftReward::IsWaiting(14));
        EXPECT_FALSE(GiftReward::Open(14, c.reward, c.doubled, relaunch.coins));
        EXPECT_EQ(Holdings::Of(store), after);
    }
}

TEST(GiftRewardTest, OpeningIsOneWriteOfTheStore) {
    platform::MemoryPreferences store;
    store.SetInt(PrefKeys::LevelGift(3), 1);
    RewardLaunch launch{store};
    BatchWatch& watch = launch.Watch();
    EXPECT_TRUE(GiftReward::Open(3, {PowerupType::Coin, 100}, false, launch.coins));
    EXPECT_EQ(watch.LooseWrites, 0);
    // The mark is cleared and the reward credited in one batch, so a program that ends halfway
    // cannot lose the gift or pay it twice.
    EXPECT_EQ(watch.Commits, 1);
}

}  // namespace
}  // namespace chainfall::reward_test
