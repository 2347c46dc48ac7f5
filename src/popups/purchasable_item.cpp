/*
 * Builds a shop card for a coin pack and fills it from an IapItem. Build creates the widgets and
 * stores pointers to them in the component; Fill writes a pack into those widgets and keeps a
 * copy, which the buy button reads when pressed. Fill therefore has to run before a press can name
 * the right pack.
 */
#include "popups/purchasable_item.h"

#include <string>

#include "art/palette.h"
#include "art/sprite_names.h"
#include "platform/render/sprite.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "popups/buy_coins_popup.h"
#include "progress/purchase_manager.h"
#include "widgets/buy_coins_widget.h"
#include "widgets/ui_builder.h"

namespace chainfall {
namespace {

// A badge over the card's top edge with its word on it.
platform::GameObject& AddBadge(platform::GameObject& card, const char* name, const char* word) {
    // Both badges are placed at the same spot, so Fill shows one at most: a pack marked both ways
    // gets only "MOST POPULAR".
    platform::Image& badge = UiBuilder::AddArt(card, name, sprite_names::LabelPill, {300, 64}, {-40, 92});
    UiBuilder::AddText(badge.Object(), "Label", word, 34, {280, 56}, {0, 0}).color = Palette::Gold;
    return badge.Object();
}

}  // namespace

void PurchasableItem::Fill(const IapItem& item) {
    cachedItem = item;
    if (numCoinsText) numCoinsText->Value = BuyCoinsWidget::FormatCoins(item.NumCoins);
    // A discount of 20 shows the badge with "20%"; 0 hides the badge, and the text written to it
    // goes unseen.
    if (discount) discount->SetActive(item.Discount >= 1);
    if (discountText) discountText->Value = std::to_string(item.Discount) + "%";
    if (mostPopular) mostPopular->SetActive(item.MostPopular);
    if (bestValue) bestValue->SetActive(!item.MostPopular && item.BestValue);
    // The cast turns a negative icon into a huge index, so one check covers both ends of the
    // range; an icon outside it keeps the previous picture.
    if (coinsImage && size_t(item.CoinIcon) < coinIcons.size())
        coinsImage->sprite = coinIcons[size_t(item.CoinIcon)];
    const PurchaseManager* manager = PurchaseManager::Existing();
    if (priceText) priceText->Value = manager ? manager->PriceText(item) : item.DefaultPrices;
}

void PurchasableItem::OnPurchaseButtonPressed() {
    PurchaseManager* manager = PurchaseManager::Existing();
    if (!manager) return;
    // The popup is told first, so it already knows the pack if the store answers during Buy.
    if (buyCoinsPopup) buyCoinsPopup->SetCurrentPurchasableItem(this);
    manager->Buy(cachedItem.StoreId);
}

void PurchasableItem::Build(platform::GameObject& root) {
    UiBuilder::AddRect(root, {880, 210});
    auto& item = root.AddComponent<PurchasableItem>();
    // The piles are stored in list order and Fill indexes them by CoinIcon, so both orders must
    // agree.
    for (std::string_view pile : sprite_names::CoinPiles)
        item.coinIcons.push_back(UiBuilder::FindSprite(pile));
    platform::Image& card = UiBuilder::AddArt(root, "Card", sprite_names::ShopItem, {880, 210}, {0, 0});
    item.coinsImage = &UiBuilder::AddArt(card.Object(), "Coins", sprite_names::CoinPile(CoinIcon::VerySmall),
                                         {200, 170}, {-310, 0});
    item.coinsImage->PreserveAspect = true;
    item.numCoinsText = &UiBuilder::AddText(card.Object(), "NumCoins", "0", 64, {300, 90}, {-60, 0});
    item.numCoinsText->color = Palette::TextDark;
    item.mostPopular = &AddBadge(card.Object(), "MostPopular", "MOST POPULAR");
    item.bestValue = &AddBadge(card.Object(), "BestValue", "BEST VALUE");
    platform::Image& discount =
        UiBuilder::AddArt(card.Object(), "Discount", sprite_names::DiscountBadge, {130, 130}, {-400, 70});
    item.discount = &discount.Object();
    item.discountText = &UiBuilder::AddText(discount.Object(), "Percent", "", 36, {100, 50}, {0, 0});
    // The lambda refers to the component, not to a local, so it stays valid after Build returns
    // for as long as the component lives.
    platform::Button& buy = UiBuilder::AddButton(card.Object(), "OnPurchaseButtonPressed", "", {270, 130},
                                                 {280, 0}, [&item] { item.OnPurchaseButtonPressed(); });
    auto* image = buy.Object().GetComponent<platform::Image>();
    image->sprite = UiBuilder::FindSprite(sprite_names::Button);
    image->color = platform::Color::White();
    item.priceText = buy.Object().GetComponentInChildren<platform::Text>();
    item.priceText->FontSize = 48;
    item.priceText->Outline = true;
}

}  // namespace chainfall
