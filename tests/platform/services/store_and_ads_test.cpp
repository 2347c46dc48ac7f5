/*
 * Checks local and fake ad and purchase services and a fake HTTP client through the callbacks they
 * run. The ad and purchase services answer inside the call by default; the ad fake can hold its
 * answers until they are released, and the HTTP fake waits for Update. Counters and lists on the
 * fakes show what was requested or shown, apart from what was answered.
 */
#include <gtest/gtest.h>

#include "platform/services/fake_ads_service.h"
#include "platform/services/fake_http_client.h"
#include "platform/services/fake_purchase_service.h"
#include "platform/services/local_ads_service.h"
#include "platform/services/local_purchase_service.h"

namespace chainfall::platform {
namespace {

TEST(AdsServiceTest, LocalAdsRunEveryFollowUpAndCountRewardsAsWatched) {
    // Built without a duration, the service ends a video within ShowRewarded, so no Update is
    // needed before the result is read.
    LocalAdsService ads;
    ads.ShowBanner();
    EXPECT_TRUE(ads.IsBannerShown());
    ads.HideBanner();
    EXPECT_FALSE(ads.IsBannerShown());

    int ran = 0;
    ads.ShowInterstitial([&] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(ads.IsRewardedReady());
    std::optional<bool> watched;
    ads.ShowRewarded([&](bool done) { watched = done; });
    EXPECT_EQ(watched, true);
}

TEST(AdsServiceTest, FakeAdsReportNotWatchedWhenNoneIsReadyAndCanHoldResults) {
    FakeAdsService ads;
    ads.RewardedReady = false;
    std::optional<bool> watched;
    // With none ready the callback still answers, and the attempt doesn't count as shown.
    ads.ShowRewarded([&](bool done) { watched = done; });
    EXPECT_EQ(watched, false);
    EXPECT_EQ(ads.RewardedShown, 0);

    ads.RewardedReady = true;
    ads.HoldResults = true;
    int ran = 0;
    ads.ShowInterstitial([&] { ++ran; });
    ads.ShowRewarded([&](bool done) { watched = done; });
    EXPECT_EQ(ran, 0);
    // This false is left over from the first request; an answer to the held one would have made it
    // true.
    EXPECT_EQ(watched, false);
    ads.ReleaseResults();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(watched, true);
    EXPECT_EQ(ads.InterstitialsShown, 1);
}

TEST(PurchaseServiceTest, SandboxCompletesAndFakeFailsWithTheReasonCode) {
    std::vector<std::pair<bool, std::string>> results;
    // Both services write to one list, so the comparison below also fixes the order of their
    // answers.
    auto record = [&](bool ok, std::string detail) { results.emplace_back(ok, std::move(detail)); };

    LocalPurchaseService sandbox;
    sandbox.Buy("coins_pack_1", record);
    EXPECT_EQ(sandbox.LocalizedPrice("coins_pack_1"), std::nullopt);

    FakePurchaseService fake;
    fake.Prices["coins_pack_2"] = "1,99 €";
    fake.FailWith = PurchaseFailureReason::UserCancelled;
    fake.Buy("coins_pack_2", record);
    EXPECT_EQ(fake.LocalizedPrice("coins_pack_2"), "1,99 €");

    // A success carries the product and a failure the reason's code as text, here 4 for
    // UserCancelled.
    const std::vector<std::pair<bool, std::string>> expected = {{true, "coins_pack_1"}, {false, "4"}};
    EXPECT_EQ(results, expected);
    // A purchase that fails is still recorded as a request.
    EXPECT_EQ(fake.Requests, std::vector<std::string>{"coins_pack_2"});
}

TEST(HttpClientTest, FakeAnswersOnlyFromUpdateAndEnforcesItsLimits) {
    FakeHttpClient http;
    HttpResponse ok;
    ok.Ok = true;
    ok.Status = 200;
    ok.Body = "{\"items\": []}";
    http.Responses["https://example.com/promo.json"] = ok;

    std::vector<HttpResponse> answers;
    auto record = [&](const HttpResponse& response) { answers.push_back(response); };
    http.Get({"https://example.com/promo.json"}, record);
    // No response is registered for this address, so it answers 404; the file address after it is
    // refused with status 0.
    http.Get({"https://example.com/missing.png"}, record);
    http.Get({"file:///etc/passwd"}, record);
    HttpRequest small{"https://example.com/promo.json"};
    // The body has 13 bytes, over this limit, so the answer fails and carries no part of it.
    small.MaxBytes = 4;
    http.Get(small, record);
    // Refused requests wait for Update too, so callbacks don't run inside Get.
    EXPECT_TRUE(answers.empty());

    http.Update();
    // Answers come in the order of the requests, which the indexes below rely on.
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_TRUE(answers[0].Ok);
    EXPECT_EQ(answers[0].Body, ok.Body);
    EXPECT_EQ(answers[1].Status, 404);
    EXPECT_FALSE(answers[2].Ok);
    EXPECT_EQ(answers[2].Status, 0);
    EXPECT_FALSE(answers[3].Ok);
    EXPECT_TRUE(answers[3].Body.empty());
}

}  // namespace
}  // namespace chainfall::platform
