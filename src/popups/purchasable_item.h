#pragma once

#include <vector>

#include "board/game_configuration.h"
#include "platform/scene/component.h"

namespace chainfall::platform {
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace chainfall::platform

namespace chainfall {

class BuyCoinsPopup;

// One coin pack of the shop: its coins, price and badges, and the button that buys it.
class PurchasableItem final : public platform::Behaviour {
public:
    BuyCoinsPopup* buyCoinsPopup = nullptr;
    platform::GameObject* mostPopular = nullptr;
    platform::GameObject* bestValue = nullptr;
    platform::GameObject* discount = nullptr;
    platform::Text* discountText = nullptr;
    platform::Text* numCoinsText = nullptr;
    platform::Text* priceText = nullptr;
    platform::Image* coinsImage = nullptr;
    std::vector<const platform::Sprite*> coinIcons;  // by CoinIcon
    IapItem cachedItem;

    void Fill(const IapItem& item);
    // Asks the store for the pack; nothing happens while no purchase handler runs.
    void OnPurchaseButtonPressed();

    // The template of one pack.
    static void Build(platform::GameObject& root);
};

}  // namespace chainfall
