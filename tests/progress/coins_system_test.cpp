/*
 * Checks the rules of the coin balance: where it starts, how spending and buying change it, what
 * counts as affordable and who hears of a change. The balance is kept in the launch's preferences,
 * so the tests set or delete NumCoins in the store and read the result there.
 */
#include "progress/coins_system.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "progress/economy_test_support.h"
#include "progress/join_game_helper.h"

namespace chainfall::economy_test {
namespace {

class CoinsSystemTest : public ::testing::Test {
protected:
    CoinsSystemTest() { coins.GameConfig = &config; }

    GameConfiguration config = TestConfig();
    platform::MemoryPreferences store;
    Launch launch{store};
    CoinsSystem coins;
};

TEST_F(CoinsSystemTest, EveryOperationStartsFromTheInitialCoinsWhenNoBalanceIsStored) {
    EXPECT_TRUE(coins.CheckCoin(100));
    EXPECT_EQ(store.GetInt(PrefKeys::NumCoins), 500);
    // The call before stored the 500, so the key is removed to bring back the state with no
    // balance.
    store.DeleteKey(PrefKeys::NumCoins);
    coins.SpendCoins(50);
    EXPECT_EQ(store.GetInt(PrefKeys::NumCoins), 450);
    store.DeleteKey(PrefKeys::NumCoins);
    coins.BuyCoins(10);
    EXPECT_EQ(store.GetInt(PrefKeys::NumCoins), 510);
}

TEST_F(CoinsSystemTest, SpendingNeverLeavesANegativeBalance) {
    struct Case {
        int balance, spent, left;
    };
    // Spending stops at zero, a stored negative balance is lifted to 0 even when nothing is spent,
    // and a negative amount adds nothing: 70 stays 70.
    const std::vector<Case> cases = {{30, 50, 0},     {100, 100, 0}, {0, 10, 0},
                                     {500, 200, 300}, {-40, 0, 0},   {70, -20, 70}};
    for (const Case& c : cases) {
        store.SetInt(PrefKeys::NumCoins, c.balance);
        coins.SpendCoins(c.spent);
        EXPECT_EQ(store.GetInt(PrefKeys::NumCoins), c.left) << c.balance << " - " << c.spent;
    }
}

TEST_F(CoinsSystemTest, APriceIsAffordableOnlyWithMoreCoinsThanIt) {
    struct Case {
        int balance, price;
        bool affordable;
    };
    // The comparison is strict: 100 coins do not cover a price of 100 but 101 do, and an empty
    // balance fails even a price of 0.
    const std::vector<Case> cases = {
        {100, 100, false}, {101, 100, true}, {99, 100, false}, {0, 0, false}, {1, 0, true}};
    for (const Case& c : cases) {
        store.SetInt(PrefKeys::NumCoins, c.balance);
        EXPECT_EQ(coins.CheckCoin(c.price), c.affordable) << c.balance << " for " << c.price;
    }
}

TEST_F(CoinsSystemTest, BuyingAddsAndCannotOverflowOrTakeCoins) {
    store.SetInt(PrefKeys::NumCoins, 40);
    coins.BuyCoins(60);
    EXPECT_EQ(coins.Coins(), 100);
    coins.BuyCoins(-30);
    EXPECT_EQ(coins.Coins(), 100);
    coins.BuyCoins(INT_MAX);
    // 100 + INT_MAX does not fit an int, so the balance stops at the largest value.
    EXPECT_EQ(coins.Coins(), INT_MAX);
}

TEST_F(CoinsSystemTest, ListenersHearEveryNewBalanceUntilTheyLeave) {
    std::vector<int> heard;
    const int token = coins.Subscribe([&heard](int balance) { heard.push_back(balance); });
    coins.BuyCoins(100);
    coins.SpendCoins(1000);
    coins.Unsubscribe(token);
    coins.BuyCoins(5);
    // 500 initial coins plus 100 make 600, and spending 1000 leaves 0. The last 5 come after
    // Unsubscribe and are not heard.
    EXPECT_EQ(heard, (std::vector<int>{600, 0}));
}

}  // namespace
}  // namespace chainfall::economy_test
