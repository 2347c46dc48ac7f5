#pragma once

#include <any>
#include <functional>

#include "popups/popup.h"
#include "popups/popup_services.h"

namespace chainfall::platform {
class Button;
class GameObject;
}  // namespace chainfall::platform

namespace chainfall {

class SpriteSwapper;

// The in-level pause: continue, restart or quit (each of the last two asked first, as they cost
// a life), and the music and sound switches. The board takes no touch while it is open.
class PausePopup final : public Popup {
public:
    static constexpr const char* Path = "Popups/PausePopup";
    static constexpr const char* RestartTitle = "Restart game";
    static constexpr const char* RestartText =
        "Do you really want to restart the game? (You will lose a life)";
    static constexpr const char* QuitTitle = "Quit game";
    static constexpr const char* QuitText = "Do you really want to quit the game? (You will lose a life)";

    platform::Button* musicButton = nullptr;
    platform::Button* soundButton = nullptr;
    SpriteSwapper* musicSwitch = nullptr;
    SpriteSwapper* soundSwitch = nullptr;

    void OnShow(std::any data, std::function<void()> callback) override;
    void OnHide() override;
    void ChangeMusic(bool value);
    void ChangeSound(bool value);
    void OnContinueButtonPressed();
    void _ContinueGame();
    void OnRestartButtonPressed();
    void OnQuitButtonPressed();
    void OnMusicButtonPressed();
    void OnSoundButtonPressed();

    // The template of "Popups/PausePopup".
    static void Build(platform::GameObject& root);

protected:
    void OnDestroy() override;

private:
    static void SetBoardLocked(bool locked);
    // Asks first; accepting runs `accepted` unless the level is already being left.
    static void Confirm(const char* title, const char* text, std::function<void()> accepted);
    void Listen();
    void StopListening();

    int musicListener = 0;
    int soundListener = 0;
    bool continuing = false;
    AliveToken alive;
};

}  // namespace chainfall
