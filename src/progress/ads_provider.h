#pragma once

#include <functional>

#include "platform/services/ads_service.h"

namespace chainfall {

// The program's advertising for the economy's popups and buttons, which the dialog manager
// builds from templates and so cannot be handed a service. Set at start-up; none: no ads.
class AdsProvider {
public:
    static platform::AdsService* Current() { return current; }
    static void Set(platform::AdsService* ads) { current = ads; }

    // `then` always runs: after the ad, or at once without advertising.
    static void ShowInterstitial(std::function<void()> then) {
        if (current) return current->ShowInterstitial(std::move(then));
        if (then) then();
    }

private:
    static inline platform::AdsService* current = nullptr;
};

}  // namespace chainfall
