/*
 * Drives the local ad and purchase services in simulated frames and checks when their callbacks
 * answer and with what. Each outcome case builds its own service, sets the outcome of the next
 * request, starts it, then steps to the frame just before the result and one further. A request
 * with a duration moves on through Update, so it stays open until enough frames have been stepped.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/local_ads_service.h"
#include "platform/services/local_purchase_service.h"

namespace chainfall::platform {
namespace {

constexpr float kFrame = 1.f / 60;

// Works for either service, as both have Update(float). No real time passes, so the results don't
// depend on the machine's speed.
void Frames(int count, auto& service) {
    for (int i = 0; i < count; ++i) service.Update(kFrame);
}

TEST(LocalAdsService, AVideoPlaysForItsTimeAndEndsAsChosenOnce) {
    struct Case {
        AdOutcome outcome;
        int framesToResult;  // 0: at once
        bool watched;
    } cases[] = {
        {AdOutcome::Watched, 60, true},
        {AdOutcome::Skipped, 60, false},
        {AdOutcome::Failed, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.outcome));
        // A video of one second takes 60 frames: no answer after 59, the result on the 60th.
        LocalAdsService ads(1);
        ads.NextOutcome = c.outcome;
        std::optional<bool> watched;
        ads.ShowRewarded([&](bool done) { watched = done; });
        EXPECT_EQ(ads.NextOutcome, AdOutcome::Watched) << "the choice is for one video";
        // A failed video answers inside ShowRewarded, so there is no playing phase to check.
        if (c.framesToResult > 0) {
            EXPECT_TRUE(ads.IsPlaying());
            EXPECT_FALSE(ads.IsRewardedReady()) << "one video at a time";
            Frames(c.framesToResult - 1, ads);
            EXPECT_EQ(watched, std::nullopt);
            Frames(1, ads);
        }
        EXPECT_EQ(watched, c.watched);
        EXPECT_FALSE(ads.IsPlaying());
        EXPECT_TRUE(ads.IsRewardedReady());
    }
}

TEST(LocalAdsService, WithoutAdsNoneIsReadyAndInterstitialsStillRunTheirAction) {
    LocalAdsService ads(1);
    ads.Available = false;
    EXPECT_FALSE(ads.IsRewardedReady());
    std::optional<bool> watched;
    // With no ad to show, the callback still comes, with false and before the call returns, so the
    // caller isn't left waiting.
    ads.ShowRewarded([&](bool done) { watched = done; });
    EXPECT_EQ(watched, false);
    int ran = 0;
    ads.ShowInterstitial([&] { ++ran; });
    EXPECT_EQ(ran, 1);
}

TEST(LocalPurchaseService, APurchaseEndsAsChosenOnceAndOneAtATime) {
    struct Case {
        PurchaseOutcome outcome;
        // What the callback receives: true with the product, or false with a failure code as text.
        std::pair<bool, std::string> result;
    } cases[] = {
        {PurchaseOutcome::Ok, {true, "pack"}},
        {PurchaseOutcome::Cancelled, {false, PurchaseFailureCode(PurchaseFailureReason::UserCancelled)}},
        {PurchaseOutcome::Failed, {false, PurchaseFailureCode(PurchaseFailureReason::PaymentDeclined)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.outcome));
        // Half a second is 30 frames: 29 leave the purchase open and the 30th ends it.
        LocalPurchaseService store(0.5f);
        store.NextOutcome = c.outcome;
        std::vector<std::pair<bool, std::string>> results;
        auto record = [&](bool ok, std::string detail) { results.emplace_back(ok, std::move(detail)); };
        store.Buy("pack", record);
        EXPECT_EQ(store.NextOutcome, PurchaseOutcome::Ok);
        EXPECT_EQ(store.ProcessingProduct(), "pack");
        // A second purchase is refused at once through its callback and leaves the open one alone,
        // so results[0] is this refusal and results[1] the answer for the first.
        store.Buy("other", record);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].second, PurchaseFailureCode(PurchaseFailureReason::ExistingPurchasePending));
        Frames(29, store);
        EXPECT_EQ(results.size(), 1u);
        Frames(1, store);
        ASSERT_EQ(results.size(), 2u);
        EXPECT_EQ(results[1], c.result);
        EXPECT_FALSE(store.IsProcessing());
    }
}

}  // namespace
}  // namespace chainfall::platform
