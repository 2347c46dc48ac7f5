#pragma once

#include <string>

#include "progress/listeners.h"

namespace chainfall::platform {
class Preferences;
}

namespace chainfall {

struct GameConfiguration;

// The coin balance over "num_coins". The balance never goes below zero, and every operation
// first stores InitialCoins when no balance is stored yet.
//
// A store purchase is credited through a journal entry ("pending_coin_purchase": the balance
// the credit leads to, then the product id) written before the balance, and removed after it
// and "no_ads". Each write is atomic on its own, so a program that ends between them leaves the
// entry behind; the next coin operation finishes it by setting that same balance, which is a
// no-op when the credit had already landed. A purchase is thus credited once: never lost, never
// twice.
class CoinsSystem {
public:
    using Listener = Listeners<int>::Listener;

    const GameConfiguration* GameConfig = nullptr;  // none: the authored configuration

    // The one the screens share.
    static CoinsSystem& Shared();

    int Coins();
    void BuyCoins(int amount);
    // Spending more than the balance leaves 0.
    void SpendCoins(int amount);
    // Strictly more than `amount`: an equal balance cannot afford it.
    bool CheckCoin(int amount);
    // A completed store purchase of `productId` worth `amount` coins; also writes "no_ads".
    void CreditPurchase(const std::string& productId, int amount);

    // Listeners are told the new balance after every change.
    int Subscribe(Listener listener) { return onCoinsUpdated.Subscribe(std::move(listener)); }
    void Unsubscribe(int token) { onCoinsUpdated.Unsubscribe(token); }

    static constexpr const char* PendingPurchaseKey = "pending_coin_purchase";

private:
    // The store, ready for a coin operation; null when no store is running.
    platform::Preferences* Prepare();
    void Store(platform::Preferences& prefs, long long balance);

    Listeners<int> onCoinsUpdated;
};

}  // namespace chainfall
