/*
 * Runs the pause dialog: it locks the board's input on showing, mirrors the music and sound
 * settings in two switches, and carries out continue, restart or quit. Continue goes through an
 * interstitial to _ContinueGame, which unlocks the board and closes the popup. Restart and quit go
 * through Confirm and act on the current LevelEndActions when accepted. The switches follow the
 * sound manager's callbacks, subscribed in OnShow and dropped on hide or destroy, so the button
 * handlers change the setting and not the picture.
 */
#include "popups/pause_popup.h"

#include <utility>

#include "art/sprite_names.h"
#include "audio/sound_manager.h"
#include "board/level_session.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphics.h"
#include "popups/confirmation_popup.h"
#include "popups/game_manager.h"
#include "popups/level_end_actions.h"
#include "popups/popup_looks.h"
#include "widgets/sprite_swapper.h"

namespace chainfall {

using platform::GameObject;
using platform::Vec2;

namespace {

constexpr Vec2 PanelSize{900, 1200};

}  // namespace

void PausePopup::OnShow(std::any shownData, std::function<void()> callback) {
    Popup::OnShow(std::move(shownData), std::move(callback));
    continuing = false;
    SetBoardLocked(true);
    // Showing again without a hide in between would otherwise overwrite the listener ids and leave
    // the old callbacks registered.
    StopListening();
    Listen();
}

void PausePopup::OnHide() {
    StopListening();
    Popup::OnHide();
}

void PausePopup::OnDestroy() {
    // The callbacks capture this popup, so they must be gone before it is, also when its scene
    // goes without hiding it.
    StopListening();
    Popup::OnDestroy();
}

// The sound manager reports the current values as soon as the popup subscribes.
void PausePopup::Listen() {
    SoundManager* sound = SoundManager::Instance();
    // With no sound manager both ids stay 0, which StopListening reads as nothing to remove.
    if (!sound) return;
    musicListener = sound->AddCallbackMusic([this](bool on) { ChangeMusic(on); });
    soundListener = sound->AddCallbackSounds([this](bool on) { ChangeSound(on); });
}

void PausePopup::StopListening() {
    SoundManager* sound = SoundManager::Existing();
    if (sound && musicListener) sound->RemoveCallbackMusic(musicListener);
    if (sound && soundListener) sound->RemoveCallbackSounds(soundListener);
    // Back to 0 so that the call from OnDestroy, after one from OnHide, removes nothing twice.
    musicListener = soundListener = 0;
}

void PausePopup::ChangeMusic(bool value) {
    if (musicSwitch) musicSwitch->SetEnabled(value);
}

void PausePopup::ChangeSound(bool value) {
    if (soundSwitch) soundSwitch->SetEnabled(value);
}

void PausePopup::SetBoardLocked(bool locked) {
    if (LevelSession* session = LevelSession::Current()) session->Turn.InputLocked = locked;
}

void PausePopup::OnContinueButtonPressed() {
    // Holds from the first press until the next OnShow, so pressing again while the interstitial
    // is up does not ask for another.
    if (continuing) return;
    continuing = true;
    PopupServices::PlayButtonClick();
    PopupServices::ShowInterstitial(alive.Guard([this] { _ContinueGame(); }));
}

void PausePopup::_ContinueGame() {
    SetBoardLocked(false);
    OnCloseDialog();
}

void PausePopup::Confirm(const char* title, const char* text, std::function<void()> accepted) {
    GameManager* manager = GameManager::Instance();
    auto* confirmation =
        manager ? manager->OnShowDialog<ConfirmationPopup>("Popups/ConfirmationPopup") : nullptr;
    // No dialog means no question, and then the action is not run either.
    if (!confirmation) return;
    confirmation->SetInfo(title, text, [accepted = std::move(accepted)] {
        // Asked at the moment of accepting, not when the dialog opened, since a scene change may
        // have been requested in between.
        if (!PopupServices::SceneChangeRequested()) accepted();
    });
}

void PausePopup::OnRestartButtonPressed() {
    PopupServices::PlayButtonClick();
    // The action captures nothing of this popup and looks up the level's actions when it runs, so
    // it does not depend on the popup still being there.
    Confirm(RestartTitle, RestartText, [] {
        if (LevelEndActions* actions = CurrentLevelEndActions()) actions->RestartGame();
    });
}

void PausePopup::OnQuitButtonPressed() {
    PopupServices::PlayButtonClick();
    Confirm(QuitTitle, QuitText, [] {
        LevelEndActions* actions = CurrentLevelEndActions();
        if (!actions) return;
        actions->PenalizePlayer();
        actions->ExitGame();
    });
}

void PausePopup::OnMusicButtonPressed() {
    if (SoundManager* sound = SoundManager::Instance()) sound->OnChangeMusic(!sound->IsMusic());
    PopupServices::PlayButtonClick();
}

void PausePopup::OnSoundButtonPressed() {
    if (SoundManager* sound = SoundManager::Instance()) sound->OnChangeSounds(!sound->IsSound());
    // Played after the change, so the click is already subject to the new setting.
    PopupServices::PlayButtonClick();
}

namespace {

SpriteSwapper& AddSwitch(platform::Button& button, std::string_view on, std::string_view off) {
    auto& swapper = button.Object().AddComponent<SpriteSwapper>();
    // The swapper works on the button's own image, so the button face itself is the on or off
    // picture.
    swapper.image = button.Object().GetComponent<platform::Image>();
    swapper.enabledSprite = PopupLooks::FindSprite(on);
    swapper.disabledSprite = PopupLooks::FindSprite(off);
    return swapper;
}

}  // namespace

void PausePopup::Build(GameObject& root) {
    auto& popup = root.AddComponent<PausePopup>();
    GameObject& panel = PopupLooks::BuildPanel(root, popup, PanelSize, "Paused");
    popup.musicButton =
        &PopupLooks::AddButton(panel, "OnMusicButtonPressed", "", sprite_names::MusicOn, {190, 190},
                               {-130, 330}, [&popup] { popup.OnMusicButtonPressed(); });
    popup.musicSwitch = &AddSwitch(*popup.musicButton, sprite_names::MusicOn, sprite_names::MusicOff);
    popup.soundButton =
        &PopupLooks::AddButton(panel, "OnSoundButtonPressed", "", sprite_names::SoundOn, {190, 190},
                               {130, 330}, [&popup] { popup.OnSoundButtonPressed(); });
    popup.soundSwitch = &AddSwitch(*popup.soundButton, sprite_names::SoundOn, sprite_names::SoundOff);
    PopupLooks::AddButton(panel, "OnContinueButtonPressed", "Continue", sprite_names::Button,
                          PopupLooks::WideButton, {0, 90}, [&popup] { popup.OnContinueButtonPressed(); });
    PopupLooks::AddButton(panel, "OnRestartButtonPressed", "Restart", sprite_names::ButtonOrange,
                          PopupLooks::WideButton, {0, -130}, [&popup] { popup.OnRestartButtonPressed(); });
    PopupLooks::AddButton(panel, "OnQuitButtonPressed", "Quit", sprite_names::ButtonOrange,
                          PopupLooks::WideButton, {0, -350}, [&popup] { popup.OnQuitButtonPressed(); });
    PopupLooks::AddCloseButton(panel, PanelSize, "ClickCloseDialog", [&popup] { popup.ClickCloseDialog(); });
}

}  // namespace chainfall
