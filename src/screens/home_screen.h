#pragma once

#include "screens/base_screen.h"

namespace chainfall::platform {
class Button;
class Scene;
}  // namespace chainfall::platform

namespace chainfall {

// The title screen ("Home").
class HomeScreen final : public BaseScreen {
public:
    static constexpr int FirstLevel = 1;

    // A first game starts level 1 at once; later ones go to the level map of the level to play next.
    void OnPlayButtonPressed();
    // The daily reward, while today's is there to claim.
    void OnDailyRewardButtonPressed();
    void OnSpinButtonPressed();

    // The "Home" scene: the title, lives and coins, play, the daily reward and the wheel.
    static void BuildScene(platform::Scene& scene);

protected:
    void Start() override;
    void Update(float deltaTime) override;

private:
    static constexpr float DailyCheckSeconds = 1;

    void ShowDailyReward();

    platform::Button* dailyRewardButton = nullptr;
    float sinceDailyCheck = 0;
};

}  // namespace chainfall
