#pragma once

#include <functional>

#include "platform/services/ads_service.h"

namespace chainfall::platform {

enum class AdOutcome { Watched, Skipped, Failed };

// Ads without a network. An interstitial closes itself at once. A rewarded video "plays" for
// PlaySeconds of frame time (Update) and then reports NextOutcome, which applies to that one
// video and then goes back to Watched; a failed video reports at once. With PlaySeconds 0 a
// video reports as soon as it is asked for.
class LocalAdsService final : public AdsService {
public:
    explicit LocalAdsService(float playSeconds = 0) : PlaySeconds(playSeconds) {}

    const float PlaySeconds;
    bool Available = true;  // false: no video is ever ready
    AdOutcome NextOutcome = AdOutcome::Watched;

    void ShowBanner() override { bannerShown = true; }
    void HideBanner() override { bannerShown = false; }
    bool IsBannerShown() const override { return bannerShown; }

    void ShowInterstitial(std::function<void()> then) override;

    // Not while a video plays: there is one screen to show it on.
    bool IsRewardedReady() const override { return Available && !playing; }
    void ShowRewarded(std::function<void(bool watched)> done) override;

    // Moves a playing video along by a frame.
    void Update(float deltaTime);
    bool IsPlaying() const { return static_cast<bool>(playing); }
    float SecondsLeft() const { return playing ? secondsLeft : 0; }

private:
    std::function<void(bool)> playing;
    bool playingWatched = false;
    float secondsLeft = 0;
    bool bannerShown = false;
};

}  // namespace chainfall::platform
