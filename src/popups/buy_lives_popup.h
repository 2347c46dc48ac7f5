#pragma once

#include <any>
#include <functional>
#include <memory>

#include "platform/tween/tween.h"
#include "popups/popup.h"

namespace chainfall::platform {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace chainfall::platform

namespace chainfall {

class CoinsSystem;
struct GameConfiguration;

// Full lives for LivesRefillCost coins. Without enough coins it hands over to the coin shop and
// comes back when the shop closes.
class BuyLivesPopup final : public Popup {
public:
    static constexpr const char* Path = "Popups/BuyLivesPopup";
    static constexpr float CloseDelay = 0.25f;  // seconds from a refill to closing

    const GameConfiguration* gameConfig = nullptr;  // none: the authored configuration
    CoinsSystem* coinsSystem = nullptr;             // none: the shared one
    platform::Text* refillCostText = nullptr;
    platform::Text* livesText = nullptr;
    platform::Button* refillButton = nullptr;
    platform::Image* refillButtonImage = nullptr;

    void OnShow(std::any data, std::function<void()> callback) override;
    void OnHide() override;
    void DisableRefillButton();
    void OnRefillButtonPressed();

    // The template of "Popups/BuyLivesPopup".
    static void Build(platform::GameObject& root);

protected:
    void OnDestroy() override;

private:
    const GameConfiguration& Config() const;
    CoinsSystem& Coins() const;
    bool LivesFull() const;
    void SetRefillEnabled(bool enabled);
    void OpenCoinShop();
    void _RefillLives();

    platform::Sequence closeSequence;
    // An ad that ends after the popup has gone refills nothing.
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);
};

}  // namespace chainfall
