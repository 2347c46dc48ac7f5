#pragma once

#include <functional>

namespace chainfall::platform {

// Advertising as the game sees it. Results come back on the main thread.
class AdsService {
public:
    virtual ~AdsService() = default;

    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool IsBannerShown() const = 0;

    // `then` always runs, after the ad closes or at once when none is ready.
    virtual void ShowInterstitial(std::function<void()> then) = 0;

    virtual bool IsRewardedReady() const = 0;
    // Reports whether the video was watched to the end; "not watched" at once when none is ready.
    virtual void ShowRewarded(std::function<void(bool watched)> done) = 0;
};

}  // namespace chainfall::platform
