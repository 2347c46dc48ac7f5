#pragma once

#include <any>
#include <functional>
#include <string>

#include "popups/popup.h"
#include "widgets/buy_coins_widget.h"

namespace chainfall::platform {
class GameObject;
class Text;
}  // namespace chainfall::platform

namespace chainfall {

class CoinsSystem;
class PurchasableItem;
class PurchaseManager;
struct GameConfiguration;

// The coin shop: one pack per IapItems entry, in order, bought through the purchase handler.
// While it is open it shows the balance and tells the player how each purchase ended.
class BuyCoinsPopup final : public Popup {
public:
    static constexpr const char* Path = BuyCoinsWidget::ShopPath;
    static constexpr float ItemSpacing = 260;  // canvas units between two packs

    const GameConfiguration* gameConfig = nullptr;     // none: the authored configuration
    CoinsSystem* coinsSystem = nullptr;                // none: the shared one
    platform::GameObject* purchasableItems = nullptr;  // the list the packs are made in
    void (*purchasableItemTemplate)(platform::GameObject& root) = nullptr;
    PurchasableItem* currentPurchasableItem = nullptr;
    platform::Text* numCoinsText = nullptr;
    bool onParseData = false;

    void OnShow(std::any data, std::function<void()> callback) override;
    void OnHide() override;
    // Makes the packs, once per popup.
    void ParseData();
    void OnCloseButtonPressed() { ClickCloseDialog(); }
    void SetCurrentPurchasableItem(PurchasableItem* item) { currentPurchasableItem = item; }

    // The template of "Popups/BuyCoinsPopup".
    static void Build(platform::GameObject& root);

protected:
    void OnDestroy() override;

private:
    const GameConfiguration& Config() const;
    CoinsSystem& Coins() const;
    void Listen();
    void StopListening();
    void ShowCoins(int coins);
    static void ShowAlert(const std::string& text);

    PurchaseManager* listenedManager = nullptr;
    int coinsSubscription = 0;
    int completedSubscription = 0;
    int failedSubscription = 0;
};

}  // namespace chainfall
