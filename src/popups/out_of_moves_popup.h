#pragma once

#include <any>
#include <functional>

#include "platform/tween/tween.h"
#include "popups/popup.h"
#include "popups/popup_services.h"

namespace chainfall::platform {
class GameObject;
class Text;
}  // namespace chainfall::platform

namespace chainfall {

class CoinsSystem;
struct GameConfiguration;

// The moves ran out: NumExtraMoves more for ExtraMovesCost coins, or free for a rewarded video
// while the free offer's countdown runs. Quitting hands over to the lose popup. One answer per
// showing: once play goes on or the player quits, the buttons do nothing more.
class OutOfMovesPopup final : public Popup {
public:
    static constexpr const char* Path = "Popups/OutOfMovesPopup";
    static constexpr float FreeOfferSeconds = 10.5f;
    static constexpr int FreeOfferShownFrom = 10;  // the countdown's first number

    const GameConfiguration* gameConfig = nullptr;  // none: the authored configuration
    CoinsSystem* coinsSystem = nullptr;             // none: the shared one
    platform::Text* numMovesText = nullptr;
    platform::Text* questionText = nullptr;
    platform::Text* priceText = nullptr;
    platform::GameObject* tranWatchFree = nullptr;
    platform::Text* txtTimeFree = nullptr;
    bool isVideoReward = false;
    float timeWaitWatchVideo = 0;

    void OnShow(std::any data, std::function<void()> callback) override;
    void OnHide() override;
    void HideTranWatch();
    void OnWatchButtonPressed();
    void DoneWatchCoutinue(bool done);
    // Too few coins open the coin shop and spend nothing; the balance never goes below zero.
    void OnBuyButtonPressed();
    void _ContinueGame();
    void OnQuitButtonPressed();

    // The template of "Popups/OutOfMovesPopup".
    static void Build(platform::GameObject& root);

protected:
    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    const GameConfiguration& Config() const;
    CoinsSystem& Coins() const;
    bool Busy() const { return answered || adShowing; }
    void ShowTimeLeft();

    platform::Tween hideTween;
    bool answered = false;
    bool adShowing = false;
    AliveToken alive;
};

}  // namespace chainfall
