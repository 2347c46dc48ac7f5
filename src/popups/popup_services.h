#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace chainfall {

// Held by a popup so that an answer arriving after it has gone (an ad ending behind a scene
// change) runs nothing.
class AliveToken {
public:
    template <class F>
    auto Guard(F action) const {
        return [alive = std::weak_ptr<int>(token), action = std::move(action)](auto&&... args) {
            if (!alive.expired()) action(std::forward<decltype(args)>(args)...);
        };
    }

private:
    std::shared_ptr<int> token = std::make_shared<int>(0);
};

// The ads and sounds the popups use.
struct PopupServices {
    static bool IsRewardedReady();
    // `done` learns whether the video was watched; "not watched" at once without advertising.
    static void ShowRewarded(std::function<void(bool watched)> done);
    // `then` always runs: after the ad, or at once without advertising.
    static void ShowInterstitial(std::function<void()> then);
    // A scene change has been asked for and has not finished: the popup's scene is going.
    static bool SceneChangeRequested();
    static void Play(const std::string& sound);
    static void PlayButtonClick();
};

}  // namespace chainfall
