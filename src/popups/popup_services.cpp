/*
 * Stands between the popups and the ads, sound and scene-flow services, and checks for an absent
 * one so that callers need no null checks of their own.
 */
#include "popups/popup_services.h"

#include "audio/sound_manager.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/guard.h"
#include "platform/runtime/runtime.h"
#include "progress/ads_provider.h"

namespace chainfall {

bool PopupServices::IsRewardedReady() {
    platform::AdsService* ads = AdsProvider::Current();
    return ads && ads->IsRewardedReady();
}

// Answers are run inside the failure boundary: they come from the ads service, not a button.
void PopupServices::ShowRewarded(std::function<void(bool watched)> done) {
    // One wrapper serves both paths: the ads service takes it by move, and with no service it is
    // called here with false. An empty `done` is tolerated either way.
    auto report = [done = std::move(done)](bool watched) {
        platform::Guard("rewarded ad result", [&] {
            if (done) done(watched);
        });
    };
    if (platform::AdsService* ads = AdsProvider::Current()) return ads->ShowRewarded(std::move(report));
    report(false);
}

void PopupServices::ShowInterstitial(std::function<void()> then) {
    AdsProvider::ShowInterstitial([then = std::move(then)] {
        platform::Guard("interstitial follow-up", [&] {
            if (then) then();
        });
    });
}

// Without a runtime there is no flow to ask, and the answer is false.
bool PopupServices::SceneChangeRequested() {
    platform::Runtime* runtime = platform::Engine::Current().runtime;
    return runtime && runtime->Flow().InProgress();
}

void PopupServices::Play(const std::string& sound) {
    if (SoundManager* manager = SoundManager::Instance()) manager->Play(sound);
}

void PopupServices::PlayButtonClick() {
    if (SoundManager* manager = SoundManager::Instance()) manager->PlayButtonClick();
}

}  // namespace chainfall
