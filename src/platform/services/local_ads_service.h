#pragma once

#include "platform/services/ads_service.h"

namespace chainfall::platform {

// The desktop build has no ad network: it keeps the banner state, closes interstitials at once
// and counts every rewarded video as watched.
class LocalAdsService final : public AdsService {
public:
    void ShowBanner() override { bannerShown = true; }
    void HideBanner() override { bannerShown = false; }
    bool IsBannerShown() const override { return bannerShown; }

    void ShowInterstitial(std::function<void()> then) override {
        if (then) then();
    }

    bool IsRewardedReady() const override { return true; }
    void ShowRewarded(std::function<void(bool watched)> done) override {
        if (done) done(true);
    }

private:
    bool bannerShown = false;
};

}  // namespace chainfall::platform
