/*
 * Counts a rewarded video down in frame time and hands its result to the caller's callback through
 * Guard. The stored callback also marks that a video is playing, so Update must keep running for
 * it to end.
 */
#include "platform/services/local_ads_service.h"

#include <utility>

#include "platform/runtime/guard.h"

namespace chainfall::platform {
namespace {

// Frame times add up with rounding; a video of 1 s ends on its 60th frame of 1/60 s.
constexpr float kSlack = 1e-4f;

void Report(const std::function<void(bool)>& done, bool watched) {
    if (done) Guard("rewarded ad result", [&] { done(watched); });
}

}  // namespace

void LocalAdsService::ShowInterstitial(std::function<void()> then) {
    if (then) Guard("interstitial follow-up", then);
}

void LocalAdsService::ShowRewarded(std::function<void(bool watched)> done) {
    // A refused request leaves NextOutcome for the next video.
    if (!IsRewardedReady()) return Report(done, false);
    const AdOutcome outcome = std::exchange(NextOutcome, AdOutcome::Watched);
    if (outcome == AdOutcome::Failed) return Report(done, false);
    if (PlaySeconds <= 0) return Report(done, outcome == AdOutcome::Watched);
    // An empty callback would read as no video playing.
    playing = done ? std::move(done) : [](bool) {};
    playingWatched = outcome == AdOutcome::Watched;
    secondsLeft = PlaySeconds;
}

void LocalAdsService::Update(float deltaTime) {
    if (!playing) return;
    secondsLeft -= deltaTime;
    if (secondsLeft > kSlack) return;
    // Cleared before the callback runs, so that callback can start another video.
    Report(std::exchange(playing, nullptr), playingWatched);
}

}  // namespace chainfall::platform
