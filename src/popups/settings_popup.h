#pragma once

#include "popups/popup.h"
#include "popups/popup_services.h"

namespace chainfall::platform {
class Button;
class Image;
}  // namespace chainfall::platform

namespace chainfall {

class SoundSwitch;

// The home screen's settings: the music and sound switches, rating the game, and the progress
// reset, which asks first (one stray tap must not lock every level again).
class SettingsPopup final : public Popup {
public:
    static constexpr const char* Path = "Popups/SettingsPopup";
    static constexpr const char* ResetTitle = "Reset progress";
    static constexpr const char* ResetText =
        "Every level will be locked again and its stars lost. Coins, lives and powerups stay.";

    SoundSwitch* musicSlider = nullptr;
    SoundSwitch* soundSlider = nullptr;
    platform::Button* resetProgressButton = nullptr;
    platform::Image* resetProgressImage = nullptr;

    void OnMusicButtonPressed();
    void OnSoundButtonPressed();
    void OnClickRate();
    // Opens the question; the reset runs only on its yes.
    void OnResetProgressButtonPressed();

    // The template of "Popups/SettingsPopup".
    static void Build(platform::GameObject& root);

private:
    void ResetProgress();

    AliveToken alive;
};

}  // namespace chainfall
