#pragma once

#include "platform/services/purchase_service.h"

namespace chainfall::platform {

// A sandbox store for the desktop build: every purchase completes and nothing has a store price,
// so the game shows its own default prices.
class LocalPurchaseService final : public PurchaseService {
public:
    void Buy(const std::string& storeId, Callback done) override {
        if (done) done(true, storeId);
    }
    std::optional<std::string> LocalizedPrice(const std::string&) const override { return std::nullopt; }
};

}  // namespace chainfall::platform
