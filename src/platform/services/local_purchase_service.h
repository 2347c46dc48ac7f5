#pragma once

#include <string>

#include "platform/services/purchase_service.h"

namespace chainfall::platform {

enum class PurchaseOutcome { Ok, Cancelled, Failed };

// A sandbox store: nothing is charged and nothing leaves the machine. A purchase takes
// ProcessSeconds of frame time (Update; 0: it ends at once) and ends as NextOutcome says, which
// applies to that one purchase and then goes back to Ok: cancelled reports UserCancelled, failed
// PaymentDeclined. Nothing has a store price, so the game shows its own default prices.
class LocalPurchaseService final : public PurchaseService {
public:
    explicit LocalPurchaseService(float processSeconds = 0) : ProcessSeconds(processSeconds) {}

    const float ProcessSeconds;
    PurchaseOutcome NextOutcome = PurchaseOutcome::Ok;

    // A second purchase while one is in progress fails as ExistingPurchasePending.
    void Buy(const std::string& storeId, Callback done) override;
    std::optional<std::string> LocalizedPrice(const std::string&) const override { return std::nullopt; }

    void Update(float deltaTime);
    bool IsProcessing() const { return static_cast<bool>(pending); }
    const std::string& ProcessingProduct() const { return pendingProduct; }

private:
    Callback pending;
    std::string pendingProduct;
    PurchaseOutcome pendingOutcome = PurchaseOutcome::Ok;
    float secondsLeft = 0;
};

}  // namespace chainfall::platform
