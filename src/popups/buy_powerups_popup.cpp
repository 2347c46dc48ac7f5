/*
 * Sells a pack of the chosen tool and adds it to the stock behind the powerup bar. Open shows the
 * popup and then passes the tool and bar button to Initialize, which fills the labels; the popup
 * keeps both, so OnShow can fill them in again when it comes back from the coin shop. A purchase
 * closes the popup first, then either turns coins into stock and updates the bar button, or goes
 * to OpenCoinShop. Between OnCompleteShow and OnCompleteHide the current session's DialogOpen flag
 * is held up.
 */
#include "popups/buy_powerups_popup.h"

#include <string>
#include <utility>

#include "art/sprite_names.h"
#include "board/game_configuration.h"
#include "board/level_session.h"
#include "platform/prefs/preferences.h"
#include "platform/render/sprite.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "popups/buy_coins_popup.h"
#include "popups/game_manager.h"
#include "popups/popup_looks.h"
#include "popups/popup_services.h"
#include "progress/coins_system.h"
#include "progress/game_config_source.h"
#include "widgets/powerup_button.h"
#include "widgets/powerup_stock.h"
#include "widgets/ui_builder.h"

namespace chainfall {

using platform::GameObject;

namespace {

constexpr platform::Vec2 PanelSize{900, 1100};

// Folds any other type into the colour bomb, so names, prices and the four-entry sprite array meet
// a sold tool. Applying it twice changes nothing, which lets Initialize pass its already folded
// type to helpers that fold again.
PowerupType Sold(PowerupType type) {
    return type == PowerupType::Crusher || type == PowerupType::Bomb || type == PowerupType::Swap
               ? type
               : PowerupType::ColorBomb;
}

}  // namespace

const GameConfiguration& BuyPowerupsPopup::Config() const {
    return gameConfig ? *gameConfig : AuthoredGameConfiguration();
}

CoinsSystem& BuyPowerupsPopup::Coins() const {
    return coinsSystem ? *coinsSystem : CoinsSystem::Shared();
}

void BuyPowerupsPopup::Open(PowerupType type, PowerupButton& button) {
    GameManager* manager = GameManager::Instance();
    // Initialize has to follow the showing, because OnShow fills the popup with the tool it had
    // before. Without a manager or a dialog nothing happens.
    if (auto* popup = manager ? manager->OnShowDialog<BuyPowerupsPopup>(Path) : nullptr)
        popup->Initialize(type, &button);
}

const char* BuyPowerupsPopup::NameOf(PowerupType type) {
    switch (Sold(type)) {
        case PowerupType::Crusher:
            return "Crusher";
        case PowerupType::Bomb:
            return "Bomb";
        case PowerupType::Swap:
            return "Swap";
        default:
            return "Color bomb";
    }
}

const char* BuyPowerupsPopup::DescriptionOf(PowerupType type) {
    switch (Sold(type)) {
        case PowerupType::Crusher:
            return "Destroys a single tile.";
        case PowerupType::Bomb:
            return "Destroys nine tiles.";
        case PowerupType::Swap:
            return "Swaps two tiles.";
        default:
            return "Destroys all tiles of the selected color.";
    }
}

int BuyPowerupsPopup::GetPowerupAmount(PowerupType type) const {
    return Config().GetPowerupAmount(Sold(type));
}

int BuyPowerupsPopup::GetPowerupCost(PowerupType type) const {
    return Config().GetPowerupPrice(Sold(type));
}

void BuyPowerupsPopup::Initialize(PowerupType type, PowerupButton* button) {
    powerupType = Sold(type);
    powerupButton = button;
    if (powerupImage) powerupImage->sprite = powerupSprites[size_t(powerupType)];
    if (powerupNameText) powerupNameText->Value = NameOf(powerupType);
    if (powerupDescriptionText) powerupDescriptionText->Value = DescriptionOf(powerupType);
    if (powerupAmountText) powerupAmountText->Value = "x" + std::to_string(GetPowerupAmount(powerupType));
    if (powerupPriceText) powerupPriceText->Value = std::to_string(GetPowerupCost(powerupType));
}

// A popup shown again (after the coin shop) is still set to its tool and button.
void BuyPowerupsPopup::OnShow(std::any shownData, std::function<void()> callback) {
    Popup::OnShow(std::move(shownData), std::move(callback));
    answered = false;
    Initialize(powerupType, powerupButton);
}

void BuyPowerupsPopup::OnCompleteShow() {
    Popup::OnCompleteShow();
    SetBoardTakesTouches(false);
}

void BuyPowerupsPopup::OnCompleteHide() {
    SetBoardTakesTouches(true);
    Popup::OnCompleteHide();
}

// Only the dialog mark, and only the one it set: a level that ended meanwhile keeps its own.
void BuyPowerupsPopup::SetBoardTakesTouches(bool takes) {
    LevelSession* session = LevelSession::Current();
    if (!session) return;
    if (!takes) {
        // Remembers whether the flag was down before. If it was, closedBoard becomes true and
        // hiding lowers the flag again; if it was already up, closedBoard is false and the flag
        // stays up.
        closedBoard = !session->Turn.DialogOpen;
        session->Turn.DialogOpen = true;
    } else if (std::exchange(closedBoard, false) && !session->IsOver()) {
        session->Turn.DialogOpen = false;
    }
}

// The coins and the stock change in one transaction.
void BuyPowerupsPopup::OnBuyButtonPressed() {
    if (answered) return;
    // Set before closing and before the coin check, so further presses do nothing until OnShow
    // resets it. A popup brought back by the shop can therefore sell again.
    answered = true;
    OnCloseDialog();
    // The same lookup fills the price label, so the player pays the price shown.
    const int price = GetPowerupCost(powerupType);
    if (Coins().Coins() < price) return OpenCoinShop();
    int stock = 0;
    {
        // The batch lasts to the end of this block; the sound and the button update come after it,
        // which is why stock is declared outside.
        platform::PreferencesBatch batch(platform::Engine::Current().prefs);
        Coins().SpendCoins(price);
        stock = PowerupStock::Add(powerupType, GetPowerupAmount(powerupType));
    }
    PopupServices::Play("BuyCoinsButton");
    if (powerupButton) powerupButton->UpdateAmount(stock);
    PopupServices::Play("BuyCoinsButton");
}

void BuyPowerupsPopup::OpenCoinShop() {
    GameManager* manager = GameManager::Instance();
    // SetActionClose is all that is needed here, so the base type will do. The close action
    // captures nothing and reopens by path; the tool and button come from the fields this popup
    // kept.
    if (auto* shop = manager ? manager->OnShowDialog<Popup>(BuyCoinsPopup::Path) : nullptr) {
        shop->SetActionClose([] {
            if (GameManager* again = GameManager::Instance()) again->OnShowDialog<BuyPowerupsPopup>(Path);
        });
    }
    PopupServices::PlayButtonClick();
}

void BuyPowerupsPopup::Build(GameObject& root) {
    auto& popup = root.AddComponent<BuyPowerupsPopup>();
    GameObject& panel = PopupLooks::BuildPanel(root, popup, PanelSize, "Powerup");
    // Fills the array that Initialize indexes by enum value, so sprite_names::Powerups must list
    // its icons in PowerupType order.
    for (size_t i = 0; i < popup.powerupSprites.size(); ++i)
        popup.powerupSprites[i] = PopupLooks::FindSprite(sprite_names::Powerups[i]);
    popup.powerupNameText = &PopupLooks::AddLabel(panel, "Name", "", 72, {760, 100}, {0, 340});
    popup.powerupImage = &PopupLooks::AddArt(panel, "Icon", sprite_names::Powerups[0], {260, 260}, {0, 150});
    // A child of the icon, so its offset is measured from the icon and not from the panel.
    popup.powerupAmountText =
        &UiBuilder::AddText(popup.powerupImage->Object(), "Amount", "", 72, {160, 90}, {110, -100});
    popup.powerupAmountText->Outline = true;
    popup.powerupDescriptionText =
        &PopupLooks::AddLabel(panel, "Description", "", PopupLooks::TextSize, {800, 130}, {0, -70});
    platform::Button& buy =
        PopupLooks::AddButton(panel, "OnBuyButtonPressed", "", sprite_names::Button, PopupLooks::WideButton,
                              {0, -300}, [&popup] { popup.OnBuyButtonPressed(); });
    PopupLooks::AddArt(buy.Object(), "Coin", sprite_names::Coin, {110, 110}, {-110, 8});
    popup.powerupPriceText = &PopupLooks::LabelOf(buy);
    popup.powerupPriceText->FontSize = 72;
    popup.powerupPriceText->Object().GetComponent<platform::RectTransform>()->SetAnchoredPosition({50, 8});
    PopupLooks::AddCloseButton(panel, PanelSize, "ClickCloseDialog", [&popup] { popup.ClickCloseDialog(); });
}

}  // namespace chainfall
