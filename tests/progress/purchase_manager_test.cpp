/*
 * Drives the purchase handler against a fake purchase service and a memory store that outlives
 * each launch. Buy hands the product id to the service; a success credits the pack's coins, sets
 * the NoAds flag and reports the amount, while a failure reports only its reason. A pending record
 * in the store carries an unfinished credit over to the next launch. Each test wires the handler
 * through Start, which also runs the first frame, before it buys anything.
 */
#include "progress/purchase_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/services/fake_purchase_service.h"
#include "progress/coins_system.h"
#include "progress/economy_test_support.h"
#include "progress/join_game_helper.h"

namespace chainfall::economy_test {
namespace {

using platform::PurchaseFailureReason;

// The handler holds plain pointers to these members. Each test makes its Launch as a local, so the
// launch and its handler are destroyed before the members they point to.
class PurchaseManagerTest : public ::testing::Test {
protected:
    // A launch of the program with its purchase handler through the first frame.
    PurchaseManager& Start(Launch& launch) {
        auto& manager =
            launch.runtime.PersistentScene().CreateObject("PurchaseManager").AddComponent<PurchaseManager>();
        manager.GameConfig = &config;
        manager.Coins = &coins;
        manager.Controller = &service;
        coins.GameConfig = &config;
        // The pointers above have to be set before this frame. A credit left pending by an earlier
        // launch must also be settled by its end, as the interruption test reads the balance
        // straight after Start.
        launch.runtime.Step();
        return manager;
    }
    int Balance() const { return store.GetInt(PrefKeys::NumCoins); }

    GameConfiguration config = TestConfig();
    platform::MemoryPreferences store;
    platform::FakePurchaseService service;
    CoinsSystem coins;
};

TEST_F(PurchaseManagerTest, ACompletedPurchaseOfAPackCreditsItsCoinsOnce) {
    store.SetInt(PrefKeys::NumCoins, 1000);
    Launch launch{store};
    PurchaseManager& manager = Start(launch);
    std::vector<int> completed;
    manager.OnPurchaseCompleted.Subscribe([&](int credited) { completed.push_back(credited); });
    manager.Buy("coins.popular");
    EXPECT_EQ(service.Requests, std::vector<std::string>{"coins.popular"});
    // The pack adds 3500 to the 1000 already held.
    EXPECT_EQ(Balance(), 4500);
    EXPECT_EQ(store.GetInt(PrefKeys::NoAds), 1);
    EXPECT_FALSE(store.HasKey(CoinsSystem::PendingPurchaseKey));
    EXPECT_EQ(completed, std::vector<int>{3500});

    // Goes to the handler directly, past the service, so even a reported success is held against
    // the configured packs.
    manager.OnPurchaseResult(true, "coins.unknown");
    EXPECT_EQ(Balance(), 4500) << "a product outside the packs credits nothing";
    EXPECT_EQ(completed.size(), 1u);
}

TEST_F(PurchaseManagerTest, FailuresAndCancellationsCreditNothingAndSayWhy) {
    store.SetInt(PrefKeys::NumCoins, 1000);
    Launch launch{store};
    PurchaseManager& manager = Start(launch);
    std::vector<std::string> failures;
    manager.OnPurchaseFailed.Subscribe([&](std::string reason) { failures.push_back(reason); });
    for (PurchaseFailureReason reason :
         {PurchaseFailureReason::UserCancelled, PurchaseFailureReason::PaymentDeclined}) {
        // Set before Buy because the service answers within the call: no frame is run between
        // buying and checking.
        service.FailWith = reason;
        manager.Buy("coins.small");
    }
    EXPECT_EQ(Balance(), 1000);
    EXPECT_FALSE(store.HasKey(PrefKeys::NoAds));
    EXPECT_EQ(failures, (std::vector<std::string>{"User cancelled.", "Payment was declined."}));
}

TEST_F(PurchaseManagerTest, EveryFailureCodeHasItsText) {
    // The whole text must be a known code: "4x" is not read as 4. Empty, negative and too large
    // codes share the text of code 7.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0", "Purchasing is not available."},
        {"1", "Existing purchase pending."},
        {"2", "Product is not available."},
        {"3", "Invalid signature."},
        {"4", "User cancelled."},
        {"5", "Payment was declined."},
        {"6", "Duplicate transaction."},
        {"7", "Unknown error."},
        {"8", "Unknown error."},
        {"-1", "Unknown error."},
        {"", "Unknown error."},
        {"4x", "Unknown error."},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(PurchaseManager::GetPurchaseFailureReasonString(code), text) << code;
}

// The program ends at each write of the credit in turn; the next launch must show the pack
// credited exactly once. Ending at the first write ends it before anything was recorded.
TEST_F(PurchaseManagerTest, APurchaseInterruptedByTheProgramEndingIsCreditedOnceAtTheNextLaunch) {
    struct Case {
        int endAtWrite;
        int balance;
    };
    // Ending at write 1 leaves no record, so the balance stays 1000. From write 2 on the purchase
    // is on record and the next launch completes it to 4500. A 0 lets the purchase run to its end.
    const std::vector<Case> cases = {{1, 1000}, {2, 4500}, {3, 4500}, {4, 4500}, {0, 4500}};
    for (const Case& c : cases) {
        // Starts each case from an empty store, so no NoAds flag or pending record is left from
        // the one before.
        store = {};
        store.SetInt(PrefKeys::NumCoins, 1000);
        {
            // The inner block destroys the first launch before the next one begins, leaving only
            // the store to carry the purchase over.
            Launch first{store, Moment("2027-01-04T12:00:00Z"), c.endAtWrite};
            PurchaseManager& manager = Start(first);
            if (c.endAtWrite > 0) {
                EXPECT_THROW(manager.Buy("coins.popular"), RunPreferences::ProgramEnded) << c.endAtWrite;
            } else {
                manager.Buy("coins.popular");
            }
        }
        // The first relaunch finishes the credit and the second shows it is not repeated, which
        // would give 8000.
        for (int relaunch = 0; relaunch < 2; ++relaunch) {
            Launch next{store};
            Start(next);
            EXPECT_EQ(Balance(), c.balance) << "ended at write " << c.endAtWrite << ", relaunch " << relaunch;
            EXPECT_FALSE(store.HasKey(CoinsSystem::PendingPurchaseKey)) << c.endAtWrite;
            EXPECT_EQ(store.GetInt(PrefKeys::NoAds), c.balance > 1000 ? 1 : 0) << c.endAtWrite;
        }
    }
}

TEST_F(PurchaseManagerTest, PricesComeFromTheStoreOnceItKnowsThem) {
    Launch launch{store};
    PurchaseManager& manager = Start(launch);
    // Only this one product has a store price, so the other item falls back to "$0.99".
    service.Prices["coins.large"] = "9,99 €";
    EXPECT_EQ(manager.PriceText(config.IapItems[2]), "9,99 €");
    EXPECT_EQ(manager.PriceText(config.IapItems[0]), "$0.99");
}

TEST_F(PurchaseManagerTest, ASecondHandlerRemovesItself) {
    Launch launch{store};
    PurchaseManager& first = Start(launch);
    launch.runtime.PersistentScene().CreateObject("Another").AddComponent<PurchaseManager>();
    // The second handler needs a frame to find the first and give way to it.
    launch.runtime.Step();
    EXPECT_EQ(PurchaseManager::Existing(), &first);
}

}  // namespace
}  // namespace chainfall::economy_test
