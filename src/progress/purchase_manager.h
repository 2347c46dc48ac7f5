#pragma once

#include <memory>
#include <string>

#include "platform/scene/mono_singleton.h"
#include "progress/listeners.h"

namespace chainfall::platform {
class PurchaseService;
}

namespace chainfall {

class CoinsSystem;
struct GameConfiguration;
struct IapItem;

// Turns completed store purchases into coins, one handler for the whole run (a second one
// removes itself). A completed purchase of an IapItems product is credited once through
// CoinsSystem::CreditPurchase, which also survives the program ending halfway; a failed or
// cancelled purchase and a product outside IapItems credit nothing. What the player sees of a
// result is up to the listeners (the coin shop, while it is open).
class PurchaseManager final : public platform::MonoSingleton<PurchaseManager> {
public:
    const GameConfiguration* GameConfig = nullptr;    // none: the authored configuration
    CoinsSystem* Coins = nullptr;                     // none: the shared one
    platform::PurchaseService* Controller = nullptr;  // none: the store is not available

    Listeners<int> OnPurchaseCompleted;       // coins credited
    Listeners<std::string> OnPurchaseFailed;  // the reason, as the player reads it

    // Asks the store for the product; the result comes back through the listeners.
    void Buy(const std::string& storeId);
    // The store's own price once it knows one, else the pack's default price.
    std::string PriceText(const IapItem& item) const;

    void OnPurchaseResult(bool ok, const std::string& productIdOrReason);
    // The player's text for a failure code of the store ("4" -> "User cancelled.").
    static std::string GetPurchaseFailureReasonString(const std::string& code);

protected:
    void Start() override;

private:
    const GameConfiguration& Config() const;
    CoinsSystem& CoinStore() const;
    const IapItem* FindItem(const std::string& storeId) const;

    // Results the store reports after this handler has gone are dropped.
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);
};

}  // namespace chainfall
