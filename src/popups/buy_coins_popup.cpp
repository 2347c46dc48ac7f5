/*
 * Shows the coin balance and the coin packs, and reports purchase results while the popup is open.
 * Build lays out the panel and stores the pack template; OnShow then creates the packs, subscribes
 * to balance and purchase events and asks for an interstitial. OnHide and OnDestroy both end the
 * subscriptions, whose state lives in coinsSubscription and listenedManager.
 */
#include "popups/buy_coins_popup.h"

#include <algorithm>
#include <utility>

#include "art/palette.h"
#include "art/sprite_names.h"
#include "board/game_configuration.h"
#include "platform/render/sprite.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "popups/alert_popup.h"
#include "popups/game_manager.h"
#include "popups/purchasable_item.h"
#include "progress/ads_provider.h"
#include "progress/coins_system.h"
#include "progress/game_config_source.h"
#include "progress/purchase_manager.h"
#include "widgets/ui_builder.h"

namespace chainfall {
namespace {

constexpr float ListCentre = -130;  // the middle of the room below the balance
constexpr float ListHeight = 1300;  // room for the packs

}  // namespace

const GameConfiguration& BuyCoinsPopup::Config() const {
    return gameConfig ? *gameConfig : AuthoredGameConfiguration();
}

CoinsSystem& BuyCoinsPopup::Coins() const {
    return coinsSystem ? *coinsSystem : CoinsSystem::Shared();
}

void BuyCoinsPopup::OnShow(std::any shownData, std::function<void()> callback) {
    Popup::OnShow(std::move(shownData), std::move(callback));
    ParseData();
    // Earlier subscriptions are dropped first, so a second OnShow without an OnHide between them
    // neither listens twice nor overwrites ids that are still needed.
    StopListening();
    Listen();
    AdsProvider::ShowInterstitial({});
}

void BuyCoinsPopup::OnHide() {
    StopListening();
    Popup::OnHide();
}

void BuyCoinsPopup::OnDestroy() {
    // Repeated here for a popup destroyed without being hidden: the coins callback captures this
    // and must not outlive it.
    StopListening();
    Popup::OnDestroy();
}

void BuyCoinsPopup::Listen() {
    // Written at once so that the label is right before any change is announced.
    ShowCoins(Coins().Coins());
    coinsSubscription = Coins().Subscribe([this](int coins) { ShowCoins(coins); });
    listenedManager = PurchaseManager::Existing();
    // Without a purchase manager the balance is still followed, but no purchase results are
    // reported.
    if (!listenedManager) return;
    completedSubscription = listenedManager->OnPurchaseCompleted.Subscribe(
        [](int coins) { ShowAlert("You purchased " + std::to_string(coins) + " coins!"); });
    failedSubscription = listenedManager->OnPurchaseFailed.Subscribe(
        [](const std::string& reason) { ShowAlert("There was an error when purchasing:\n" + reason); });
}

void BuyCoinsPopup::StopListening() {
    // An id of 0 means not subscribed. The exchange clears it as it is used, so a second call does
    // nothing.
    if (coinsSubscription) Coins().Unsubscribe(std::exchange(coinsSubscription, 0));
    // The stored pointer is compared with the current manager before it is used, because the one
    // listened to may be gone by now.
    if (listenedManager && listenedManager == PurchaseManager::Existing()) {
        listenedManager->OnPurchaseCompleted.Unsubscribe(completedSubscription);
        listenedManager->OnPurchaseFailed.Unsubscribe(failedSubscription);
    }
    listenedManager = nullptr;
}

void BuyCoinsPopup::ShowCoins(int coins) {
    if (numCoinsText) numCoinsText->Value = BuyCoinsWidget::FormatCoins(coins);
}

void BuyCoinsPopup::ShowAlert(const std::string& text) {
    GameManager* manager = GameManager::Instance();
    // With no manager, or no dialog from it, the message is dropped.
    if (AlertPopup* alert = manager ? manager->OnShowDialog<AlertPopup>("Popups/AlertPopup") : nullptr)
        alert->SetText(text);
}

void BuyCoinsPopup::ParseData() {
    // The packs are created once and kept for later shows. The flag is set only when the container
    // and template exist, so a show without them does not use up the one chance.
    if (onParseData || !purchasableItems || !purchasableItemTemplate) return;
    onParseData = true;
    const std::vector<IapItem>& items = Config().IapItems;
    // The packs move closer together only when they would not fit: 10 packs allow at most 1300 /
    // 10 = 130 each. The empty case avoids a division by zero.
    const float spacing = items.empty() ? 0 : std::min(ItemSpacing, ListHeight / float(items.size()));
    // Centres the column on ListCentre. With 5 packs at a spacing of 200, the first sits at -130 +
    // 400 = 270 and the last at 270 - 800 = -530. For an empty list size() - 1 wraps around, but
    // the zero spacing cancels it.
    const float first = ListCentre + spacing * float(items.size() - 1) / 2;
    for (size_t i = 0; i < items.size(); ++i) {
        platform::GameObject& object = purchasableItems->CreateChild("pack-" + std::to_string(i + 1));
        // The template must leave a RectTransform and a PurchasableItem on the object, since both
        // are used below without a check.
        purchasableItemTemplate(object);
        object.GetComponent<platform::RectTransform>()->SetAnchoredPosition({0, first - spacing * float(i)});
        auto* item = object.GetComponent<PurchasableItem>();
        item->buyCoinsPopup = this;
        item->Fill(items[i]);
    }
}

void BuyCoinsPopup::Build(platform::GameObject& root) {
    auto& popup = root.AddComponent<BuyCoinsPopup>();
    platform::GameObject& panel = Popup::BuildFrame(root, popup, {980, 1680});
    auto* back = panel.GetComponent<platform::Image>();
    back->sprite = UiBuilder::FindSprite(sprite_names::ShopPanel);
    back->color = platform::Color::White();
    UiBuilder::AddText(panel, "Title", "Coin Shop", 84, {760, 120}, {0, 730}).color = Palette::TextDark;
    platform::Image& balance =
        UiBuilder::AddImage(panel, "Balance", {380, 90}, {0, 610}, platform::Color::White());
    balance.sprite = UiBuilder::FindSprite(sprite_names::LabelPill);
    platform::Image& coin =
        UiBuilder::AddImage(balance.Object(), "Coin", {100, 100}, {-170, 0}, platform::Color::White());
    coin.sprite = UiBuilder::FindSprite(sprite_names::Coin);
    popup.numCoinsText = &UiBuilder::AddText(balance.Object(), "NumCoins", "0", 46, {260, 80}, {20, 0});
    popup.numCoinsText->Outline = true;
    popup.purchasableItems = &panel.CreateChild("PurchasableItems");
    UiBuilder::AddRect(*popup.purchasableItems, {900, ListHeight},
                       {0, 0});  // packs placed from the panel's centre
    // Stored rather than run here, because the number of packs comes from the configuration that
    // ParseData reads when the popup is shown.
    popup.purchasableItemTemplate = PurchasableItem::Build;
    platform::Button& close = UiBuilder::AddButton(panel, "OnCloseButtonPressed", "X", {130, 130}, {430, 790},
                                                   [&popup] { popup.OnCloseButtonPressed(); });
    auto* closeImage = close.Object().GetComponent<platform::Image>();
    closeImage->sprite = UiBuilder::FindSprite(sprite_names::RoundButton);
    closeImage->color = platform::Color::White();
    close.Object().GetComponentInChildren<platform::Text>()->Outline = true;
}

}  // namespace chainfall
