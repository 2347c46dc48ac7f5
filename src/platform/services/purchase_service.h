#pragma once

#include <functional>
#include <optional>
#include <string>

namespace chainfall::platform {

// Why a purchase failed, numbered as the store reports it; numbers past Unknown also mean Unknown.
enum class PurchaseFailureReason {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};

// The reason code as the callback carries it: its number in decimal ("4" for UserCancelled).
inline std::string PurchaseFailureCode(PurchaseFailureReason reason) {
    return std::to_string(int(reason));
}

// Consumable products bought by store id. Results come back on the main thread.
class PurchaseService {
public:
    // ok: productIdOrReason is the product id bought; failed: the reason code (PurchaseFailureCode).
    using Callback = std::function<void(bool ok, std::string productIdOrReason)>;

    virtual ~PurchaseService() = default;

    virtual void Buy(const std::string& storeId, Callback done) = 0;
    // The store's own price text; none until the store has reported one.
    virtual std::optional<std::string> LocalizedPrice(const std::string& storeId) const = 0;
};

}  // namespace chainfall::platform
