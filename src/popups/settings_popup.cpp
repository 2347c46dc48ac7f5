/*
 * Builds the settings panel and answers its buttons: two switches, the store page and a progress
 * reset. The reset passes through a second popup, whose yes calls back into ResetProgress under
 * the alive token, so it does nothing once this popup is gone. The handlers work on the pointers
 * that Build stores and skip the ones that are null.
 */
#include "popups/settings_popup.h"

#include "art/sprite_names.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphics.h"
#include "popups/confirmation_popup.h"
#include "popups/game_manager.h"
#include "popups/popup_looks.h"
#include "popups/rate_popup.h"
#include "progress/join_game_helper.h"
#include "widgets/sound_switch.h"

namespace chainfall {

using platform::GameObject;
using platform::Vec2;

namespace {

constexpr Vec2 PanelSize{900, 1000};
constexpr Vec2 SwitchSize{190, 190};
const platform::Color Spent = platform::Color::Rgb(0x9A96A6);

}  // namespace

// The switch flips before the click sound is requested, so the click comes after the new state is
// set.
void SettingsPopup::OnMusicButtonPressed() {
    if (musicSlider) musicSlider->Toggle();
    PopupServices::PlayButtonClick();
}

void SettingsPopup::OnSoundButtonPressed() {
    if (soundSlider) soundSlider->Toggle();
    PopupServices::PlayButtonClick();
}

// RateInStore also marks the rating prompt as answered, so rating from here ends the prompt after
// wins. Unlike five stars in that prompt, it credits no coins.
void SettingsPopup::OnClickRate() {
    RatePopup::RateInStore();
    PopupServices::PlayButtonClick();
}

void SettingsPopup::OnResetProgressButtonPressed() {
    PopupServices::PlayButtonClick();
    GameManager* manager = GameManager::Instance();
    auto* question = manager ? manager->OnShowDialog<ConfirmationPopup>("Popups/ConfirmationPopup") : nullptr;
    // Without a manager, or if the question cannot be opened, the tap ends here and no progress is
    // touched.
    if (!question) return;
    question->SetInfo(ResetTitle, ResetText, alive.Guard([this, question] {
        ResetProgress();
        question->OnCloseDialog();
    }));
}

// Done once: the button goes grey and takes no more taps.
void SettingsPopup::ResetProgress() {
    // Interactable doubles as the done flag: a second yes finds it false and resets nothing.
    // Without a button the reset is skipped too.
    if (!resetProgressButton || !resetProgressButton->Interactable) return;
    JoinGameHelper::ResetProgress();
    resetProgressButton->Interactable = false;
    // Image and label each hold their own colour, so both are tinted.
    if (resetProgressImage) resetProgressImage->color = Spent;
    PopupLooks::LabelOf(*resetProgressButton).color = Spent;
}

void SettingsPopup::Build(GameObject& root) {
    auto& popup = root.AddComponent<SettingsPopup>();
    GameObject& panel = PopupLooks::BuildPanel(root, popup, PanelSize, "Settings");
    platform::Button& music =
        PopupLooks::AddButton(panel, "OnMusicButtonPressed", "", sprite_names::MusicOn, SwitchSize,
                              {-150, 260}, [&popup] { popup.OnMusicButtonPressed(); });
    popup.musicSlider =
        &SoundSwitch::Add(music, SoundSwitch::Kind::Music, sprite_names::MusicOn, sprite_names::MusicOff);
    platform::Button& sound =
        PopupLooks::AddButton(panel, "OnSoundButtonPressed", "", sprite_names::SoundOn, SwitchSize,
                              {150, 260}, [&popup] { popup.OnSoundButtonPressed(); });
    popup.soundSlider =
        &SoundSwitch::Add(sound, SoundSwitch::Kind::Sound, sprite_names::SoundOn, sprite_names::SoundOff);
    // The labels' top is at 120 + 35 = 155 and the switches end at 260 - 95 = 165, which leaves 10
    // units between them.
    PopupLooks::AddLabel(panel, "MusicLabel", "Music", PopupLooks::TextSize, {300, 70}, {-150, 120});
    PopupLooks::AddLabel(panel, "SoundLabel", "Sound", PopupLooks::TextSize, {300, 70}, {150, 120});
    PopupLooks::AddButton(panel, "OnClickRate", "Rate us", sprite_names::ButtonBlue, PopupLooks::WideButton,
                          {0, -70}, [&popup] { popup.OnClickRate(); });
    popup.resetProgressButton = &PopupLooks::AddButton(
        panel, "OnResetProgressButtonPressed", "Reset progress", sprite_names::ButtonOrange,
        PopupLooks::WideButton, {0, -270}, [&popup] { popup.OnResetProgressButtonPressed(); });
    popup.resetProgressImage = popup.resetProgressButton->Object().GetComponent<platform::Image>();
    PopupLooks::AddCloseButton(panel, PanelSize, "ClickCloseDialog", [&popup] { popup.ClickCloseDialog(); });
}

}  // namespace chainfall
