/*
 * Shows the coin balance and keeps it current through a subscription to the coin system, while its
 * button asks the screen to open the shop. Build assembles the visuals and connects the button;
 * Start reads the first balance and subscribes, and OnDestroy ends the subscription.
 */
#include "widgets/buy_coins_widget.h"

#include "art/sprite_names.h"
#include "audio/sound_manager.h"
#include "platform/render/sprite.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/guard.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "progress/coins_system.h"
#include "widgets/ui_builder.h"

namespace chainfall {
CoinsSystem& BuyCoinsWidget::Coins() const {
    return coinsSystem ? *coinsSystem : CoinsSystem::Shared();
}

void BuyCoinsWidget::Start() {
    // Shown directly, so the label does not have to wait for a first change.
    ShowCoins(Coins().Coins());
    subscription = Coins().Subscribe([this](int coins) { ShowCoins(coins); });
}

void BuyCoinsWidget::OnDestroy() {
    // The callback holds this widget's pointer, so it must be removed before the widget goes. Zero
    // means Start never subscribed. Coins() is looked up again here, so coinsSystem must not
    // change in between.
    if (subscription) Coins().Unsubscribe(subscription);
}

void BuyCoinsWidget::ShowCoins(int coins) {
    if (numCoinsText) numCoinsText->Value = FormatCoins(coins);
}

void BuyCoinsWidget::OnBuyButtonPressed() {
    if (OpenPopup) platform::Guard("coin shop", [this] { OpenPopup(ShopPath); });
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
}

std::string BuyCoinsWidget::FormatCoins(int coins) {
    // Widened before negating, because the lowest int has no positive counterpart in int.
    const std::string digits = std::to_string(coins < 0 ? -(long long)coins : coins);
    std::string text = coins < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in when the digits left are a multiple of three: 45000 gets one before its
        // third digit, giving "45,000". The test on i keeps 123 from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}

BuyCoinsWidget& BuyCoinsWidget::Build(platform::GameObject& root) {
    if (!root.GetComponent<platform::RectTransform>()) UiBuilder::AddRect(root, {400, 120});
    auto& widget = root.AddComponent<BuyCoinsWidget>();
    UiBuilder::AddArt(root, "Back", sprite_names::LabelPill, {330, 90}, {20, 0});
    UiBuilder::AddArt(root, "Coin", sprite_names::Coin, {120, 120}, {-150, 0});
    widget.numCoinsText = &UiBuilder::AddText(root, "NumCoins", "0", 46, {220, 80}, {10, 0});
    widget.numCoinsText->Outline = true;
    platform::Button& buy = UiBuilder::AddButton(root, "OnBuyButtonPressed", "+", {96, 96}, {165, 0},
                                                 [&widget] { widget.OnBuyButtonPressed(); });
    auto* image = buy.Object().GetComponent<platform::Image>();
    image->sprite = UiBuilder::FindSprite(sprite_names::RoundButton);
    image->color = platform::Color::White();
    return widget;
}

}  // namespace chainfall
