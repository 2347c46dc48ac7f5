/*
 * Settles one purchase at a time, at once or after ProcessSeconds of frame time counted down by
 * Update. The stored callback doubles as the pending mark, and results reach the caller through
 * Guard.
 */
#include "platform/services/local_purchase_service.h"

#include <utility>

#include "platform/runtime/guard.h"

namespace chainfall::platform {
namespace {

constexpr float kSlack = 1e-4f;  // frame times add up with rounding

void Report(const PurchaseService::Callback& done, const std::string& storeId, PurchaseOutcome outcome) {
    if (!done) return;
    Guard("purchase result", [&] {
        switch (outcome) {
            case PurchaseOutcome::Ok:
                // The second argument is the product on success and a failure code otherwise.
                return done(true, storeId);
            case PurchaseOutcome::Cancelled:
                return done(false, PurchaseFailureCode(PurchaseFailureReason::UserCancelled));
            case PurchaseOutcome::Failed:
                return done(false, PurchaseFailureCode(PurchaseFailureReason::PaymentDeclined));
        }
    });
}

}  // namespace

void LocalPurchaseService::Buy(const std::string& storeId, Callback done) {
    // A second purchase is refused without using up NextOutcome or disturbing the first.
    if (pending) {
        if (done)
            Guard("purchase result",
                  [&] { done(false, PurchaseFailureCode(PurchaseFailureReason::ExistingPurchasePending)); });
        return;
    }
    const PurchaseOutcome outcome = std::exchange(NextOutcome, PurchaseOutcome::Ok);
    if (ProcessSeconds <= 0) return Report(done, storeId, outcome);
    pending = done ? std::move(done) : [](bool, std::string) {};
    pendingProduct = storeId;
    pendingOutcome = outcome;
    secondsLeft = ProcessSeconds;
}

void LocalPurchaseService::Update(float deltaTime) {
    if (!pending) return;
    secondsLeft -= deltaTime;
    // With 0.05 s to process and frames of 0.02 s, the third frame reports.
    if (secondsLeft > kSlack) return;
    // Pending state is taken out before the callback runs, so a new Buy from inside it is
    // accepted.
    Callback done = std::exchange(pending, nullptr);
    Report(done, std::exchange(pendingProduct, {}), pendingOutcome);
}

}  // namespace chainfall::platform
