#pragma once

#include <any>
#include <array>
#include <functional>

#include "board/board_enums.h"
#include "popups/popup.h"

namespace chainfall::platform {
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace chainfall::platform

namespace chainfall {

class CoinsSystem;
class PowerupButton;
struct GameConfiguration;

// Sells a tool's pack for coins when its stock is out. Too few coins open the coin shop, which
// brings this popup back, set to the same tool, when it closes. Buying does not arm the tool.
// While it is open the board takes no touch.
class BuyPowerupsPopup final : public Popup {
public:
    static constexpr const char* Path = "Popups/BuyPowerupsPopup";

    const GameConfiguration* gameConfig = nullptr;            // none: the authored configuration
    CoinsSystem* coinsSystem = nullptr;                       // none: the shared one
    std::array<const platform::Sprite*, 4> powerupSprites{};  // in PowerupType order
    platform::Image* powerupImage = nullptr;
    platform::Text* powerupNameText = nullptr;
    platform::Text* powerupAmountText = nullptr;
    platform::Text* powerupDescriptionText = nullptr;
    platform::Text* powerupPriceText = nullptr;
    PowerupType powerupType = PowerupType::Crusher;
    PowerupButton* powerupButton = nullptr;  // the bar button that opened it

    // Shows the popup for `type`, opened from `button` (the powerup bar's shop hook).
    static void Open(PowerupType type, PowerupButton& button);

    void Initialize(PowerupType type, PowerupButton* button);
    void OnShow(std::any data, std::function<void()> callback) override;
    void OnCompleteShow() override;
    void OnCompleteHide() override;
    void OnBuyButtonPressed();

    // The pack of the configuration; any type other than the first three is the colour bomb's.
    int GetPowerupAmount(PowerupType type) const;
    int GetPowerupCost(PowerupType type) const;
    static const char* NameOf(PowerupType type);
    static const char* DescriptionOf(PowerupType type);

    // The template of "Popups/BuyPowerupsPopup".
    static void Build(platform::GameObject& root);

private:
    const GameConfiguration& Config() const;
    CoinsSystem& Coins() const;
    void OpenCoinShop();
    void SetBoardTakesTouches(bool takes);

    bool answered = false;     // one purchase per showing
    bool closedBoard = false;  // it marked the board as under a dialog
};

}  // namespace chainfall
