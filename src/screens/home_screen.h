#pragma once

#include "screens/base_screen.h"

namespace chainfall::platform {
class Button;
class Scene;
}  // namespace chainfall::platform

namespace chainfall {

class SoundSwitch;

// The title screen ("Home"): play, the daily reward and the lucky wheel, the settings, the music
// and sound switches and rating the game, under the lives and coins.
class HomeScreen final : public BaseScreen {
public:
    static constexpr int FirstLevel = 1;
    static constexpr const char* Music = "MenuBGM";

    SoundSwitch* musicButton = nullptr;
    SoundSwitch* soundButton = nullptr;

    // A first game starts level 1 at once; later ones open the level map of the player's map.
    void OnPlayButtonPressed();
    void OnSettingsButtonPressed();
    void OnMusicButtonPressed();
    void OnSoundButtonPressed();
    void OnRateButtonPressed();
    // The daily reward, while today's is there to claim.
    void OnDailyRewardButtonPressed();
    void OnSpinButtonPressed();

    // The "Home" scene.
    static void BuildScene(platform::Scene& scene);

protected:
    void Start() override;
    void Update(float deltaTime) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static constexpr float DailyCheckSeconds = 1;

    void ShowDailyReward();
    void ListenToMusic();
    void StopListening();

    platform::Button* dailyRewardButton = nullptr;
    float sinceDailyCheck = 0;
    int musicListener = 0;
};

}  // namespace chainfall
