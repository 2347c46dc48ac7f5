#pragma once

#include <functional>
#include <string>

#include "platform/scene/component.h"
#include "progress/check_for_free_lives.h"

namespace chainfall::platform {
class GameObject;
class Text;
}  // namespace chainfall::platform

namespace chainfall {

struct GameConfiguration;

// The lives of a screen with the time to the next one ("mm:ss", or "Full"), and a button, shown
// while lives are missing, that opens the buy-lives popup.
class BuyLivesWidget final : public platform::Behaviour {
public:
    static constexpr const char* BuyLivesPath = "Popups/BuyLivesPopup";
    static constexpr const char* FullText = "Full";

    const GameConfiguration* gameConfig = nullptr;  // none: the authored configuration
    platform::Text* numLivesText = nullptr;
    platform::Text* timeToNextLifeText = nullptr;
    platform::GameObject* buttonImage = nullptr;
    CheckForFreeLives* freeLivesChecker = nullptr;  // none: the scene's lives timer
    // Opens a popup by path; set by the screen, which owns the dialogs.
    std::function<void(const std::string& path)> OpenPopup;

    void OnLivesCountdownUpdated(int secondsLeft, int lives);
    void OnLivesCountdownFinished(int lives);
    void OnBuyButtonPressed();

    // 754 -> "12:34"; a countdown of an hour or more keeps counting minutes ("75:00").
    static std::string FormatTimeLeft(int seconds);
    static BuyLivesWidget& Build(platform::GameObject& root);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    int MaxLives() const;
    void ShowLives(int lives);

    CheckForFreeLives::Subscription subscription;
};

}  // namespace chainfall
