#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/services/ads_service.h"

namespace chainfall::platform {

// Ads for tests: the test decides readiness and outcome, counts what was shown, and may hold the
// results back to check what happens while an ad is on screen.
class FakeAdsService final : public AdsService {
public:
    bool RewardedReady = true;
    bool RewardedWatched = true;  // the outcome of a rewarded video shown while ready
    bool HoldResults = false;     // when set, results wait for ReleaseResults()
    int InterstitialsShown = 0;
    int RewardedShown = 0;

    void ShowBanner() override { bannerShown = true; }
    void HideBanner() override { bannerShown = false; }
    bool IsBannerShown() const override { return bannerShown; }

    void ShowInterstitial(std::function<void()> then) override {
        ++InterstitialsShown;
        Report([then = std::move(then)] {
            if (then) then();
        });
    }

    bool IsRewardedReady() const override { return RewardedReady; }
    void ShowRewarded(std::function<void(bool watched)> done) override {
        const bool watched = RewardedReady && RewardedWatched;
        if (RewardedReady) ++RewardedShown;
        Report([done = std::move(done), watched] {
            if (done) done(watched);
        });
    }

    // Delivers held results in the order the ads were asked for.
    void ReleaseResults() {
        auto results = std::exchange(held, {});
        for (auto& result : results) result();
    }

private:
    void Report(std::function<void()> result) {
        if (HoldResults) {
            held.push_back(std::move(result));
        } else {
            result();
        }
    }

    bool bannerShown = false;
    std::vector<std::function<void()>> held;
};

}  // namespace chainfall::platform
