#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/scene/component.h"

namespace chainfall::platform {
class GameObject;
}

namespace chainfall {

class CoinsSystem;
struct GameConfiguration;

// Coins for a rewarded video: RewardedAdCoins, only when the video was watched to the end. Its
// look is shown only while a video is ready.
class RewardedAdButton final : public platform::Behaviour {
public:
    const GameConfiguration* gameConfig = nullptr;  // none: the authored configuration
    CoinsSystem* coinsSystem = nullptr;             // none: the shared one
    platform::GameObject* content = nullptr;        // the look, hidden while no video is ready
    // Tells the player something in an alert; set by the screen, which owns the dialogs.
    std::function<void(const std::string& text)> ShowAlert;

    void ShowRewardedAd();
    void RewardedCoins(bool done);

    static RewardedAdButton& Build(platform::GameObject& root);

protected:
    void Update(float deltaTime) override;

private:
    // A video that ends after the button has gone rewards nobody twice or into freed memory.
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);
};

}  // namespace chainfall
