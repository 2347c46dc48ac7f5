/*
 * Runs the lost-level dialog on top of EndGamePopup: the offer of extra moves for a rewarded
 * video, and the rain loop. Showing asks whether an ad is ready and arms or hides the offer; a
 * press plays the ad, whose callback grants the moves and then restarts the level. The hide and
 * destroy steps stop the delay and the sound that showing began, then pass on to EndGamePopup.
 */
#include "popups/lose_popup.h"

#include <utility>

#include "art/sprite_names.h"
#include "audio/sound_manager.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "popups/level_end_actions.h"
#include "popups/popup_looks.h"
#include "progress/join_game_helper.h"

namespace chainfall {

using platform::GameObject;
using platform::Vec2;

namespace {

constexpr Vec2 PanelSize{960, 1400};

}  // namespace

void LosePopup::OnShow(std::any shownData, std::function<void()> callback) {
    EndGamePopup::OnShow(std::move(shownData), std::move(callback));
    adShowing = false;
    ShowOffer(PopupServices::IsRewardedReady());
}

// The offer group starts transparent and untouchable, then after 3 seconds takes presses and fades
// in over 0.4. Killing the old delay first keeps an earlier showing from revealing the group too
// soon, or after the offer was switched off.
void LosePopup::ShowOffer(bool on) {
    fadeSequence.Kill();
    if (btWatch) btWatch->Object().SetActive(on);
    if (!canReplay) return;
    canReplay->Object().SetActive(on);
    canReplay->Alpha = on ? 0.f : 1.f;
    canReplay->Interactable = !on;
    platform::TweenManager* tweens = platform::Engine::Current().tweens;
    if (!on || !tweens) return;
    fadeSequence = tweens->Delay(OfferFadeDelay, [this, tweens] {
        canReplay->Interactable = true;
        tweens->Fade(*canReplay, 1, OfferFadeTime);
    });
}

// Transparency is not looked at, so this is already true during the delay before the fade.
bool LosePopup::IsOfferShown() const {
    return btWatch && btWatch->Object().ActiveInHierarchy();
}

// One loop only, also when the popup is shown again over itself.
void LosePopup::OnCompleteShow() {
    StopRain();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayLoop(RainSound, 0);
    EndGamePopup::OnCompleteShow();
}

void LosePopup::OnHide() {
    // Otherwise the offer could become pressable while the popup is closing.
    fadeSequence.Kill();
    EndGamePopup::OnHide();
}

void LosePopup::OnCompleteHide() {
    StopRain();
    EndGamePopup::OnCompleteHide();
}

// A replay reloads the scene without hiding the popup first: the rain must not follow the
// player into the next attempt.
void LosePopup::OnDestroy() {
    fadeSequence.Kill();
    StopRain();
    EndGamePopup::OnDestroy();
}

void LosePopup::StopRain() {
    if (SoundManager* sound = SoundManager::Existing()) sound->StopSound(RainSound);
}

void LosePopup::OnClickReplayAddMoves() {
    if (adShowing || !CanLeave()) return;
    // Set before the ad call: the callback clears it, and one that ran at once would otherwise
    // leave it stuck on.
    adShowing = true;
    PopupServices::PlayButtonClick();
    PopupServices::ShowRewarded(alive.Guard([this](bool done) { _DoneAdsReplay(done); }));
}

void LosePopup::_DoneAdsReplay(bool done) {
    adShowing = false;
    if (!done || !CanLeave()) return;
    // The moves are granted before the restart, as that reloads the scene this popup lives in.
    JoinGameHelper::Add5Moves();
    if (LevelEndActions* actions = CurrentLevelEndActions()) actions->RestartGame();
}

void LosePopup::Build(GameObject& root) {
    auto& popup = root.AddComponent<LosePopup>();
    GameObject& panel = PopupLooks::BuildPanel(root, popup, PanelSize, "Level Failed");
    PopupLooks::AddArt(panel, "Cloud", sprite_names::RainCloud, {380, 300}, {0, 420});
    BuildCommonParts(popup, panel, PanelSize, 200, -10);

    popup.canReplay = &PopupLooks::AddGroup(panel, "CanReplay", {PanelSize.x, 260}, {0, -290});
    PopupLooks::AddLabel(popup.canReplay->Object(), "Offer", "Watch a video for 5 extra moves", 44, {860, 60},
                         {0, 95});
    platform::Button& watch = PopupLooks::AddButton(popup.canReplay->Object(), "OnClickReplayAddMoves",
                                                    "Replay +5", sprite_names::ButtonBlue, {600, 170},
                                                    {0, -20}, [&popup] { popup.OnClickReplayAddMoves(); });
    popup.btWatch = &watch;
    PopupLooks::AddArt(watch.Object(), "Video", sprite_names::VideoIcon, {100, 100}, {-215, 6});
    // Moved right to clear the icon, which spans x -265 to -165 on a button whose left edge is at
    // -300.
    PopupLooks::LabelOf(watch).Object().GetComponent<platform::RectTransform>()->SetAnchoredPosition({45, 6});

    PopupLooks::AddButton(panel, "OnReplayButtonPressed", "Replay", sprite_names::Button,
                          PopupLooks::WideButton, {0, -545}, [&popup] { popup.OnReplayButtonPressed(); });
}

}  // namespace chainfall
