/*
 * Keeps the coin balance in the preferences store and finishes purchases that were cut short.
 * Reads and changes of the balance go through Prepare, which fills in a missing balance and then
 * settles the journal, so the balance read next already includes a pending credit. BuyCoins and
 * SpendCoins hand their result to Store, which clamps, writes and notifies; CreditPurchase writes
 * its journal entry first and notifies by itself. Without a preferences store, the balance reads
 * as 0 and changes do nothing.
 */
#include "progress/coins_system.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <optional>

#include "board/game_configuration.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/engine.h"
#include "platform/services/log.h"
#include "progress/game_config_source.h"
#include "progress/join_game_helper.h"

namespace chainfall {
namespace {

// Callers add and subtract in long long, so nothing has overflowed before the clamp: 2147483600 +
// 100 is stored as 2147483647, and 30 - 50 as 0.
int Clamped(long long balance) {
    return int(std::clamp(balance, 0LL, (long long)INT_MAX));
}

int StoredBalance(const platform::Preferences& prefs) {
    return std::max(prefs.GetInt(PrefKeys::NumCoins), 0);
}

// "<balance after the credit> <product id>"; the balance alone is what settling needs.
std::string JournalEntry(int balanceAfter, const std::string& productId) {
    return std::to_string(balanceAfter) + " " + productId;
}

// Parsing stops at the first non-digit, which must be a space or the end: "350 gems" gives 350,
// while "350x", "-5 gems", an empty entry or a number too large for int gives none.
std::optional<int> JournalBalance(const std::string& entry) {
    int balance = 0;
    const char* end = entry.data() + entry.size();
    auto [next, error] = std::from_chars(entry.data(), end, balance);
    if (error != std::errc{} || balance < 0 || (next != end && *next != ' ')) return std::nullopt;
    return balance;
}

// Sets fixed values instead of adding, so a second run gives the same result. The delete must stay
// last: the entry is what lets an interrupted run be repeated.
void FinishPurchase(platform::Preferences& prefs, int balanceAfter) {
    prefs.SetInt(PrefKeys::NumCoins, balanceAfter);
    prefs.SetInt(PrefKeys::NoAds, 1);
    prefs.DeleteKey(CoinsSystem::PendingPurchaseKey);
}

// A purchase the program did not finish crediting last time.
void SettleJournal(platform::Preferences& prefs) {
    if (!prefs.HasKey(CoinsSystem::PendingPurchaseKey)) return;
    const std::string entry = prefs.GetString(CoinsSystem::PendingPurchaseKey);
    if (std::optional<int> balance = JournalBalance(entry)) {
        platform::Log::Info("finishing the coin purchase " + entry);
        return FinishPurchase(prefs, *balance);
    }
    platform::Log::Error("unreadable coin purchase entry \"" + entry + "\" dropped");
    prefs.DeleteKey(CoinsSystem::PendingPurchaseKey);
}

}  // namespace

CoinsSystem& CoinsSystem::Shared() {
    static CoinsSystem shared;
    return shared;
}

platform::Preferences* CoinsSystem::Prepare() {
    platform::Preferences* prefs = platform::Engine::Current().prefs;
    if (!prefs) return nullptr;
    // Tests for the key, not for a zero balance, so a player who spent everything is not given
    // InitialCoins again.
    if (!prefs->HasKey(PrefKeys::NumCoins)) {
        const GameConfiguration& config = GameConfig ? *GameConfig : AuthoredGameConfiguration();
        prefs->SetInt(PrefKeys::NumCoins, std::max(config.InitialCoins, 0));
    }
    SettleJournal(*prefs);
    return prefs;
}

void CoinsSystem::Store(platform::Preferences& prefs, long long balance) {
    const int stored = Clamped(balance);
    prefs.SetInt(PrefKeys::NumCoins, stored);
    onCoinsUpdated.Notify("coins listener", stored);
}

int CoinsSystem::Coins() {
    platform::Preferences* prefs = Prepare();
    return prefs ? StoredBalance(*prefs) : 0;
}

// A negative amount would turn a gain into a loss or the other way round: it counts as none.
void CoinsSystem::BuyCoins(int amount) {
    if (platform::Preferences* prefs = Prepare())
        Store(*prefs, (long long)StoredBalance(*prefs) + std::max(amount, 0));
}

void CoinsSystem::SpendCoins(int amount) {
    if (platform::Preferences* prefs = Prepare())
        Store(*prefs, (long long)StoredBalance(*prefs) - std::max(amount, 0));
}

bool CoinsSystem::CheckCoin(int amount) {
    return Coins() > amount;
}

void CoinsSystem::CreditPurchase(const std::string& productId, int amount) {
    platform::Preferences* prefs = Prepare();
    if (!prefs) return;
    // Prepare has already settled any older entry, which the write below would otherwise replace.
    // A balance of 250 and 100 bought coins are journalled as 350.
    const int balanceAfter = Clamped((long long)StoredBalance(*prefs) + std::max(amount, 0));
    prefs->SetString(PendingPurchaseKey, JournalEntry(balanceAfter, productId));
    FinishPurchase(*prefs, balanceAfter);
    onCoinsUpdated.Notify("coins listener", balanceAfter);
}

}  // namespace chainfall
