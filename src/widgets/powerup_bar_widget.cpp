/*
 * Runs the arming of powerup tools, from the tap on a button to the tool's use or return.
 * OnButtonPressed moves a unit out of PowerupStock and arms the tool in the LevelSession, while
 * shownArmed remembers which tool the bar is showing. Update compares the two: when the session no
 * longer holds the shown tool, the unit counts as spent. Cancelling, switching and ReturnArmed
 * give the unit back first, then clear or replace shownArmed in the same call, so Update does not
 * take them for a use.
 */
#include "widgets/powerup_bar_widget.h"

#include <utility>

#include "art/sprite_names.h"
#include "audio/sound_manager.h"
#include "board/level_data.h"
#include "board/level_session.h"
#include "platform/render/sprite.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/guard.h"
#include "platform/scene/game_object.h"
#include "platform/services/log.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "systems/board_framing.h"
#include "systems/powerup_resolution_system.h"
#include "widgets/powerup_button.h"
#include "widgets/powerup_stock.h"
#include "widgets/ui_builder.h"

namespace chainfall {
namespace {

using platform::Color;

constexpr PowerupType kTools[] = {PowerupType::Crusher, PowerupType::Bomb, PowerupType::Swap,
                                  PowerupType::ColorBomb};
constexpr float kButtonSpacing = 250;
constexpr float kBarHeight = 250;
// Half the bar height is taken off because the offset goes to the centre: the bar's top edge lands
// on BoardBand::PowerupBar.
constexpr float kBarFromBottom = BoardBand::PowerupBar - kBarHeight / 2;  // to its centre
constexpr float kOverlayHeight = 150;
// Over the top bar's score row: the board the tool is aimed at stays in sight, whole.
constexpr float kOverlayFromTop = BoardBand::TopBar - kOverlayHeight / 2 - 10;

void Play(const char* sound) {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->Play(sound);
}

// Along the bottom edge of the parent, `height` high, `fromBottom` up to its centre.
platform::RectTransform& AddBottomRect(platform::GameObject& object, float width, float height,
                                       float fromBottom) {
    // Both anchors sit at the middle of the parent's bottom edge, so the size stays fixed and the
    // offset counts up from that edge.
    platform::RectTransform& rect = UiBuilder::AddRect(object, {width, height});
    rect.AnchorMin = rect.AnchorMax = {0.5f, 0};
    rect.SetAnchoredPosition({0, fromBottom});
    return rect;
}

}  // namespace

std::string PowerupBarWidget::Instruction(PowerupType type) {
    return type == PowerupType::Swap ? "Swap two tiles" : "Select a tile";
}

void PowerupBarWidget::Initialize(const LevelData& levelData) {
    // The order must match the PowerupType values, since the same index picks the sprite and the
    // button.
    const bool available[NumButtons] = {levelData.IsCrusherAvailable, levelData.IsBombAvailable,
                                        levelData.IsSwapAvailable, levelData.IsColorBombAvailable};
    for (int i = 0; i < NumButtons; ++i)
        if (buttons[size_t(i)]) buttons[size_t(i)]->Initialize(boosterSprites[size_t(i)], available[i]);
}

// Reads the stored stock again, so call it after the stock has been written. A type outside the
// four slots, or a slot without a button, is ignored.
void PowerupBarWidget::LoadAmountPowerUp(PowerupType type) {
    if (int(type) >= 0 && int(type) < NumButtons && buttons[size_t(type)]) buttons[size_t(type)]->LoadUI();
}

// Only the button of `type` stays bright. NONE changes nothing; OffAllHightLightPowerUp is the way
// back to full brightness.
void PowerupBarWidget::OnHightLightPowerUp(PowerupType type) {
    if (type == PowerupType::NONE) return;
    for (PowerupButton* button : buttons)
        if (button) button->OnHightLight(button->powerupType == type);
}

void PowerupBarWidget::OffAllHightLightPowerUp() {
    for (PowerupButton* button : buttons)
        if (button) button->OnHightLight(true);
}

// A locked tool, a level that is over, a dialog over the board or a tool already at work take
// no tap.
void PowerupBarWidget::OnButtonPressed(PowerupType type) {
    if (int(type) < 0 || int(type) >= NumButtons || !buttons[size_t(type)]) return;
    PowerupButton& button = Button(type);
    LevelSession* session = LevelSession::Current();
    if (button.IsLocked() || !session || session->IsOver() || session->Turn.DialogOpen ||
        session->Powerup.Acting)
        return;
    // Read before the next call, which disarms the session: this is how a second tap on the same
    // tool is told from a switch.
    const PowerupType previous = session->Powerup.Armed;
    // The old unit goes back before the new one is taken, because both use the one ArmedKey note
    // and GiveBack deletes it. With Bomb armed and 2 left, a tap on Swap with 3 in stock brings
    // Bomb to 3 and Swap to 2, and the note then names Swap.
    RemovePowerUpSelected(*session);
    if (previous == type) {
        DisablePowerupOverlay();
    } else if (PowerupStock::Get(type) < 1) {
        // A switch to a tool without stock leaves nothing armed: the first unit is back.
        DisablePowerupOverlay();
        button.UpdateAmount(0);
        if (OpenShop) platform::Guard("powerup shop", [&] { OpenShop(type, button); });
    } else {
        Arm(type);
    }
    // Sounds for arming, cancelling and the shop alike; a refused tap has returned above and stays
    // silent.
    Play("PowerUpButton");
}

// The world is checked before TakeForArming, so no unit leaves the stock when there is nothing to
// arm the tool in. The button is updated after the take and so shows the count without the armed
// unit.
void PowerupBarWidget::Arm(PowerupType type) {
    platform::World* world = platform::Engine::Current().world;
    if (!world || !PowerupStock::TakeForArming(type)) return;
    Button(type).UpdateAmount(PowerupStock::Get(type));
    PowerupResolutionSystem::Arm(*world, type);
    EnablePowerupOverlay(type);
    SetPowerupText(Instruction(type));
}

// Does nothing when no tool is armed or the armed one is already acting, so a unit in use is not
// returned. The stock is written before LoadAmountPowerUp because that reads the number from it.
void PowerupBarWidget::RemovePowerUpSelected(LevelSession& session) {
    const PowerupState armed = session.Powerup;
    if (!armed.IsArmed() || armed.Acting) return;
    platform::Log::Info("remove powerupSelected " + std::string(ToString(armed.Armed)));
    PowerupStock::GiveBack(armed.Armed);
    LoadAmountPowerUp(armed.Armed);
    PowerupResolutionSystem::Disarm(session);
}

// Goes by shownArmed, so repeated calls return one unit only. Without a session there is no armed
// state to clear, and the unit goes straight back to the stock. While the tool is acting nothing
// changes, not even the overlay.
void PowerupBarWidget::ReturnArmed() {
    if (shownArmed == PowerupType::NONE) return;
    if (LevelSession* session = LevelSession::Current()) {
        if (session->Powerup.Acting) return;
        RemovePowerUpSelected(*session);
    } else {
        PowerupStock::GiveBack(shownArmed);
    }
    DisablePowerupOverlay();
}

// The tool's system puts it away when its use ends; the unit it took is then spent for good.
void PowerupBarWidget::Update(float) {
    if (shownArmed == PowerupType::NONE) return;
    const LevelSession* session = LevelSession::Current();
    // While the session still holds the shown tool there is nothing to settle. Any other value
    // means that the use has ended, and MarkUsed drops the note so that Recover does not return
    // the unit later.
    if (!session || session->Powerup.Armed == shownArmed) return;
    PowerupStock::MarkUsed();
    DisablePowerupOverlay();
}

void PowerupBarWidget::OnDestroy() {
    imageFade.Kill();
    textFade.Kill();
    ReturnArmed();
}

// shownArmed and the dimming are set before the checks below, so arming is tracked even where the
// overlay or the tweens are absent.
void PowerupBarWidget::EnablePowerupOverlay(PowerupType type) {
    shownArmed = type;
    OnHightLightPowerUp(type);
    platform::TweenManager* tweens = platform::Engine::Current().tweens;
    if (!powerupCanvas || !powerupImage || !powerupText || !tweens) return;
    powerupCanvas->SetActive(true);
    imageFade.Kill();
    textFade.Kill();
    imageFade = tweens->Fade(*powerupImage, OverlayAlpha, FadeInTime);
    textFade = tweens->Fade(*powerupText, 1, FadeInTime);
}

// The bar's state is reset at once; only the overlay takes FadeOutTime to go. An overlay that is
// already inactive starts no fade.
void PowerupBarWidget::DisablePowerupOverlay() {
    shownArmed = PowerupType::NONE;
    OffAllHightLightPowerUp();
    platform::TweenManager* tweens = platform::Engine::Current().tweens;
    if (!powerupCanvas || !powerupImage || !powerupText || !tweens || !powerupCanvas->ActiveSelf()) return;
    imageFade.Kill();
    textFade.Kill();
    imageFade = tweens->Fade(*powerupImage, 0, FadeOutTime);
    textFade = tweens->Fade(*powerupText, 0, FadeOutTime);
    // The overlay is switched off only when the fade has finished, as doing it now would cut the
    // fade short. Both fades last equally long, so one callback is enough.
    textFade.OnComplete([this] { powerupCanvas->SetActive(false); });
}

void PowerupBarWidget::SetPowerupText(const std::string& text) {
    if (powerupText) powerupText->Value = text;
}

PowerupBarWidget& PowerupBarWidget::Build(platform::GameObject& parent, platform::GameObject& overlayParent) {
    platform::GameObject& root = parent.CreateChild("PowerupBar");
    AddBottomRect(root, kButtonSpacing * NumButtons, kBarHeight, kBarFromBottom);
    auto& bar = root.AddComponent<PowerupBarWidget>();
    // Indexed by PowerupType like the sprites and buttons, so a new order of the enum needs the
    // same order here.
    const char* handlers[NumButtons] = {"OnCrusher", "OnBomb", "OnSwap", "OnColorbomb"};
    for (PowerupType type : kTools) {
        const size_t i = size_t(type);
        bar.boosterSprites[i] = UiBuilder::FindSprite(sprite_names::Powerups[i]);
        bar.buttons[i] =
            &PowerupButton::Build(root, type, handlers[i], [&bar, type] { bar.OnButtonPressed(type); });
        // Subtracting 1.5 centres the four slots: they sit at -375, -125, 125 and 375.
        bar.buttons[i]->Object().GetComponent<platform::RectTransform>()->SetAnchoredPosition(
            {kButtonSpacing * (float(i) - 1.5f), 0});
    }
    platform::GameObject& overlay = overlayParent.CreateChild("PowerupOverlay");
    // Width 0 with anchors at both sides of the parent makes the band as wide as the parent; its
    // top edge is the reference for the height offset.
    platform::RectTransform& band = UiBuilder::AddRect(overlay, {0, kOverlayHeight});
    band.AnchorMin = {0, 1};
    band.AnchorMax = {1, 1};
    band.SetAnchoredPosition({0, -kOverlayFromTop});
    bar.powerupCanvas = &overlay;
    // The board under it still takes the touch that applies the tool.
    bar.powerupImage = &UiBuilder::AddImage(overlay, "Backdrop", {}, {}, Color::Rgb(0x1d1640, 0));
    bar.powerupImage->Object().GetComponent<platform::RectTransform>()->Stretch();
    bar.powerupImage->RaycastTarget = false;
    bar.powerupText = &UiBuilder::AddText(overlay, "Instruction", "", 72, {1000, kOverlayHeight}, {});
    bar.powerupText->Outline = true;
    // Text and backdrop both start at alpha 0, so the first arming fades them in from nothing.
    bar.powerupText->color.a = 0;
    overlay.SetActive(false);
    // A game closed while a tool was armed gets its unit back before the bar shows the stock.
    PowerupStock::Recover();
    return bar;
}

}  // namespace chainfall
