#pragma once

#include <functional>

#include "platform/runtime/engine.h"
#include "platform/services/ads_service.h"

namespace chainfall {

// The engine's advertising for the economy's popups and buttons, which the dialog manager
// builds from templates and so cannot be handed a service. The host sets it; none: no ads.
class AdsProvider {
public:
    static platform::AdsService* Current() { return platform::Engine::Current().ads; }
    static void Set(platform::AdsService* ads) { platform::Engine::Current().ads = ads; }

    // `then` always runs: after the ad, or at once without advertising.
    static void ShowInterstitial(std::function<void()> then) {
        if (platform::AdsService* ads = Current()) return ads->ShowInterstitial(std::move(then));
        if (then) then();
    }
};

}  // namespace chainfall
