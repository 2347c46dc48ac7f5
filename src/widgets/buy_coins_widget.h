#pragma once

#include <functional>
#include <string>

#include "platform/scene/component.h"

namespace chainfall::platform {
class GameObject;
class Text;
}  // namespace chainfall::platform

namespace chainfall {

class CoinsSystem;

// The coin balance of a screen, with a button that opens the coin shop.
class BuyCoinsWidget final : public platform::Behaviour {
public:
    static constexpr const char* ShopPath = "Popups/BuyCoinsPopup";

    CoinsSystem* coinsSystem = nullptr;  // none: the shared one
    platform::Text* numCoinsText = nullptr;
    // Opens a popup by path; set by the screen, which owns the dialogs.
    std::function<void(const std::string& path)> OpenPopup;

    void OnBuyButtonPressed();

    // 1234567 -> "1,234,567".
    static std::string FormatCoins(int coins);
    static BuyCoinsWidget& Build(platform::GameObject& root);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    CoinsSystem& Coins() const;
    void ShowCoins(int coins);

    int subscription = 0;
};

}  // namespace chainfall
