/*
 * Carries a purchase from the request to the coin credit. Buy gives the store a callback, and its
 * answer goes to OnPurchaseResult, which either tells the failure listeners a readable reason or
 * finds the product, credits its coins and tells the completion listeners. The configuration and
 * the coin store fall back to common ones when none is set.
 */
#include "progress/purchase_manager.h"

#include <array>
#include <charconv>
#include <optional>

#include "board/game_configuration.h"
#include "platform/services/log.h"
#include "platform/services/purchase_service.h"
#include "progress/coins_system.h"
#include "progress/game_config_source.h"

namespace chainfall {

const GameConfiguration& PurchaseManager::Config() const {
    return GameConfig ? *GameConfig : AuthoredGameConfiguration();
}

CoinsSystem& PurchaseManager::CoinStore() const {
    return Coins ? *Coins : CoinsSystem::Shared();
}

// Any coin operation finishes a purchase the last run did not; this one runs at the first frame.
void PurchaseManager::Start() {
    CoinStore().Coins();
}

// The result points into the configuration's own list, so it holds only while that list is
// unchanged.
const IapItem* PurchaseManager::FindItem(const std::string& storeId) const {
    for (const IapItem& item : Config().IapItems)
        if (item.StoreId == storeId) return &item;
    return nullptr;
}

void PurchaseManager::Buy(const std::string& storeId) {
    if (!Controller)
        return OnPurchaseFailed.Notify("purchase failed listener", "Purchasing is not available.");
    // The callback keeps only a weak reference: once this object is destroyed the reference has
    // expired, and the captured this is not touched.
    std::weak_ptr<int> alive = lifetime;
    Controller->Buy(storeId, [this, alive](bool ok, std::string productIdOrReason) {
        if (!alive.expired()) OnPurchaseResult(ok, productIdOrReason);
    });
}

std::string PurchaseManager::PriceText(const IapItem& item) const {
    std::optional<std::string> price = Controller ? Controller->LocalizedPrice(item.StoreId) : std::nullopt;
    return price ? *price : item.DefaultPrices;
}

void PurchaseManager::OnPurchaseResult(bool ok, const std::string& productIdOrReason) {
    if (!ok) {
        return OnPurchaseFailed.Notify("purchase failed listener",
                                       GetPurchaseFailureReasonString(productIdOrReason));
    }
    const IapItem* item = FindItem(productIdOrReason);
    if (!item)
        return platform::Log::Warning("purchase of an unknown product " + productIdOrReason + " ignored");
    // The credit comes before the notice, so listeners run only after CreditPurchase has returned.
    CoinStore().CreditPurchase(item->StoreId, item->NumCoins);
    OnPurchaseCompleted.Notify("purchase completed listener", item->NumCoins);
}

std::string PurchaseManager::GetPurchaseFailureReasonString(const std::string& code) {
    static constexpr std::array<const char*, 8> Texts = {
        "Purchasing is not available.",
        "Existing purchase pending.",
        "Product is not available.",
        "Invalid signature.",
        "User cancelled.",
        "Payment was declined.",
        "Duplicate transaction.",
        "Unknown error.",
    };
    int reason = -1;
    const char* end = code.data() + code.size();
    const auto [next, error] = std::from_chars(code.data(), end, reason);
    // The whole code must be a number from 0 to 7. "4x" leaves a rest, "abc" does not parse and
    // "9" is out of range, so all three give the last text.
    if (error != std::errc{} || next != end || reason < 0 || reason >= int(Texts.size())) return Texts.back();
    return Texts[size_t(reason)];
}

}  // namespace chainfall
