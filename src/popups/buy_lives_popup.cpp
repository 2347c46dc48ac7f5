/*
 * Sells a full refill of lives and keeps its button in step with whether one is needed. OnShow
 * sets the button and labels from the current lives and configuration. A press passes the checks
 * in OnRefillButtonPressed, then waits for an interstitial ad, whose callback reaches
 * _RefillLives; that refills through CheckForFreeLives and schedules the close. With too few
 * coins, OpenCoinShop swaps this popup for the shop and leaves it an action that opens this one
 * again. The pending close captures this, so showing, hiding and destroying the popup each kill
 * it.
 */
#include "popups/buy_lives_popup.h"

#include <string>
#include <utility>

#include "art/palette.h"
#include "art/sprite_names.h"
#include "audio/sound_manager.h"
#include "board/game_configuration.h"
#include "platform/render/sprite.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "popups/buy_coins_popup.h"
#include "popups/game_manager.h"
#include "progress/ads_provider.h"
#include "progress/check_for_free_lives.h"
#include "progress/coins_system.h"
#include "progress/game_config_source.h"
#include "progress/lives_system.h"
#include "widgets/ui_builder.h"

namespace chainfall {

using platform::Engine;

namespace {

void Play(const char* sound) {
    if (SoundManager* manager = SoundManager::Instance()) manager->Play(sound);
}

// The button is built plain and then restyled: its image takes the named sprite in white, which
// leaves the art untinted. The image and label are used without a null check, so
// UiBuilder::AddButton has to provide both.
platform::Button& AddArtButton(platform::GameObject& parent, const char* name, const char* label,
                               std::string_view sprite, platform::Vec2 size, platform::Vec2 position,
                               std::function<void()> onClick) {
    platform::Button& button = UiBuilder::AddButton(parent, name, label, size, position, std::move(onClick));
    auto* image = button.Object().GetComponent<platform::Image>();
    image->sprite = UiBuilder::FindSprite(sprite);
    image->color = platform::Color::White();
    button.Object().GetComponentInChildren<platform::Text>()->Outline = true;
    return button;
}

}  // namespace

const GameConfiguration& BuyLivesPopup::Config() const {
    return gameConfig ? *gameConfig : AuthoredGameConfiguration();
}

CoinsSystem& BuyLivesPopup::Coins() const {
    return coinsSystem ? *coinsSystem : CoinsSystem::Shared();
}

// Lives above the maximum count as full too: with a maximum of 5, both 5 and 6 turn the refill
// away.
bool BuyLivesPopup::LivesFull() const {
    return LivesSystem::Lives() >= Config().MaxLives;
}

// A popup reused within the scene offers the refill again once lives are missing again.
void BuyLivesPopup::OnShow(std::any shownData, std::function<void()> callback) {
    Popup::OnShow(std::move(shownData), std::move(callback));
    // A close still pending from an earlier refill would otherwise shut this new showing.
    closeSequence.Kill();
    SetRefillEnabled(!LivesFull());
    if (refillCostText) refillCostText->Value = std::to_string(Config().LivesRefillCost);
    if (livesText) livesText->Value = std::to_string(LivesSystem::Lives());
    AdsProvider::ShowInterstitial({});
}

void BuyLivesPopup::OnHide() {
    closeSequence.Kill();
    Popup::OnHide();
}

void BuyLivesPopup::OnDestroy() {
    closeSequence.Kill();
    Popup::OnDestroy();
}

void BuyLivesPopup::DisableRefillButton() {
    SetRefillEnabled(false);
}

// Interactable is what blocks the purchase, since OnRefillButtonPressed tests it; the grey tint
// just shows the state. Either pointer may be null.
void BuyLivesPopup::SetRefillEnabled(bool enabled) {
    if (refillButton) refillButton->Interactable = enabled;
    if (refillButtonImage)
        refillButtonImage->color = enabled ? platform::Color::White() : platform::Color{0.6f, 0.6f, 0.6f, 1};
}

// Lives that filled up while the popup was open are not bought again. The button is off while
// the ad plays, so a second press cannot pay twice.
void BuyLivesPopup::OnRefillButtonPressed() {
    if (refillButton && !refillButton->Interactable) return;
    if (LivesFull()) return DisableRefillButton();
    if (Coins().Coins() < Config().LivesRefillCost) return OpenCoinShop();
    DisableRefillButton();
    // The popup holds the only shared owner, so the weak pointer expires when it is destroyed, and
    // the callback tests that before touching this. A popup that is merely hidden still gets its
    // refill.
    std::weak_ptr<int> alive = lifetime;
    AdsProvider::ShowInterstitial([this, alive] {
        if (!alive.expired()) _RefillLives();
    });
}

void BuyLivesPopup::OpenCoinShop() {
    OnCloseDialog();
    if (GameManager* manager = GameManager::Instance()) {
        if (BuyCoinsPopup* shop = manager->OnShowDialog<BuyCoinsPopup>(BuyCoinsPopup::Path)) {
            // Captures nothing, because this popup may be gone when the shop closes; the manager
            // is looked up again at that moment.
            shop->SetActionClose([] {
                if (GameManager* again = GameManager::Instance()) again->OnShowDialog<BuyLivesPopup>(Path);
            });
        }
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
}

void BuyLivesPopup::_RefillLives() {
    if (CheckForFreeLives* timer = CheckForFreeLives::Find()) {
        timer->RefillLives();
        DisableRefillButton();
        // Read back from LivesSystem after the refill, not assumed to be MaxLives.
        if (livesText) livesText->Value = std::to_string(LivesSystem::Lives());
        closeSequence.Kill();
        // The delay leaves the new count visible for CloseDelay seconds. Without a tween manager
        // the popup stays open until the player closes it.
        if (platform::TweenManager* tweens = Engine::Current().tweens)
            closeSequence = tweens->Delay(CloseDelay, [this] { OnCloseDialog(); });
    }
    Play("BuyCoinsButton");
}

void BuyLivesPopup::Build(platform::GameObject& root) {
    auto& popup = root.AddComponent<BuyLivesPopup>();
    platform::GameObject& panel = Popup::BuildFrame(root, popup, {900, 1000});
    auto* back = panel.GetComponent<platform::Image>();
    back->sprite = UiBuilder::FindSprite(sprite_names::PopupPanel);
    back->color = platform::Color::White();
    UiBuilder::AddText(panel, "Title", "More Lives", 84, {760, 120}, {0, 390}).color = Palette::TextDark;
    platform::Image& heart = UiBuilder::AddArt(panel, "Heart", sprite_names::LifeHeart, {300, 300}, {0, 140});
    popup.livesText = &UiBuilder::AddText(heart.Object(), "Lives", "0", 110, {220, 160}, {0, 10});
    popup.livesText->Outline = true;
    UiBuilder::AddText(panel, "Info", "Get all your lives back!", 50, {780, 90}, {0, -80}).color =
        Palette::TextDark;
    platform::Button& refill =
        AddArtButton(panel, "OnRefillButtonPressed", "", sprite_names::Button, {560, 190}, {0, -290},
                     [&popup] { popup.OnRefillButtonPressed(); });
    popup.refillButton = &refill;
    popup.refillButtonImage = refill.Object().GetComponent<platform::Image>();
    UiBuilder::AddArt(refill.Object(), "Coin", sprite_names::Coin, {110, 110}, {-120, 8});
    popup.refillCostText = refill.Object().GetComponentInChildren<platform::Text>();
    popup.refillCostText->FontSize = 72;
    // The cost moves right of centre to make room for the coin at -120.
    popup.refillCostText->Object().GetComponent<platform::RectTransform>()->SetAnchoredPosition({50, 8});
    AddArtButton(panel, "ClickCloseDialog", "X", sprite_names::RoundButton, {130, 130}, {395, 455},
                 [&popup] { popup.ClickCloseDialog(); });
}

}  // namespace chainfall
