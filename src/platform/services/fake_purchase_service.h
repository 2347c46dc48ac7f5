#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/purchase_service.h"

namespace chainfall::platform {

// A store for tests: records what was bought, fails with FailWith when set, prices from Prices.
class FakePurchaseService final : public PurchaseService {
public:
    std::vector<std::string> Requests;
    std::optional<PurchaseFailureReason> FailWith;
    std::map<std::string, std::string> Prices;

    void Buy(const std::string& storeId, Callback done) override {
        Requests.push_back(storeId);
        if (!done) return;
        if (FailWith) {
            done(false, PurchaseFailureCode(*FailWith));
        } else {
            done(true, storeId);
        }
    }

    std::optional<std::string> LocalizedPrice(const std::string& storeId) const override {
        auto it = Prices.find(storeId);
        return it == Prices.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
};

}  // namespace chainfall::platform
