#include "screens/home_screen.h"

#include "audio/sound_manager.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphics.h"
#include "popups/daily_reward_popup.h"
#include "popups/game_manager.h"
#include "popups/popup_services.h"
#include "popups/rate_popup.h"
#include "popups/settings_popup.h"
#include "popups/spin_popup.h"
#include "progress/daily_reward.h"
#include "progress/join_game_helper.h"
#include "widgets/sound_switch.h"

namespace chainfall {

void HomeScreen::OnPlayButtonPressed() {
    GameManager* manager = GameManager::Instance();
    platform::Preferences* prefs = platform::Engine::Current().prefs;
    if (!manager || !prefs) return;
    PopupServices::PlayButtonClick();
    const int next = prefs->GetInt(PrefKeys::NextLevel);
    if (next == 0) {
        JoinGameHelper::StartLevel(FirstLevel);
        return manager->OnLoadScene("Game");
    }
    JoinGameHelper::StartMap(JoinGameHelper::MapOfLevel(next));
    manager->OnLoadScene("Level");
}

void HomeScreen::OnSettingsButtonPressed() {
    PopupServices::PlayButtonClick();
    if (GameManager* manager = GameManager::Instance())
        manager->OnShowDialog<SettingsPopup>(SettingsPopup::Path);
}

void HomeScreen::OnMusicButtonPressed() {
    if (musicButton) musicButton->Toggle();
    PopupServices::PlayButtonClick();
}

void HomeScreen::OnSoundButtonPressed() {
    if (soundButton) soundButton->Toggle();
    PopupServices::PlayButtonClick();
}

void HomeScreen::OnRateButtonPressed() {
    RatePopup::RateInStore();
    PopupServices::PlayButtonClick();
}

void HomeScreen::OnDailyRewardButtonPressed() {
    PopupServices::PlayButtonClick();
    if (GameManager* manager = GameManager::Instance())
        manager->OnShowDialog<DailyRewardPopup>(DailyRewardPopup::Path);
}

void HomeScreen::OnSpinButtonPressed() {
    PopupServices::PlayButtonClick();
    if (GameManager* manager = GameManager::Instance()) manager->OnShowDialog<SpinPopup>(SpinPopup::Path);
}

// The daily reward button shows while a claim is open: asked when Home is shown, when the popup
// closes, and once a second for a day that turns while Home stays open (not every frame: the check
// reads the saved state).
void HomeScreen::Start() {
    BaseScreen::Start();
    DailyReward::IsFirstLogin();  // a first launch's gift, and today's reward opens
    ShowDailyReward();
    ListenToMusic();
}

void HomeScreen::Update(float deltaTime) {
    sinceDailyCheck += deltaTime;
    if (sinceDailyCheck < DailyCheckSeconds) return;
    sinceDailyCheck = 0;
    ShowDailyReward();
}

void HomeScreen::ShowDailyReward() {
    if (dailyRewardButton) dailyRewardButton->Object().SetActive(DailyReward::Check().claimable);
}

// Music switched on here starts the menu music, which did not start while it was off.
void HomeScreen::ListenToMusic() {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    musicListener = sound->AddCallbackMusic([](bool on) {
        SoundManager* manager = SoundManager::Existing();
        if (!on || !manager) return;
        manager->StopMusic(Music);
        manager->PlayMusic(Music);
    });
}

void HomeScreen::StopListening() {
    SoundManager* sound = SoundManager::Existing();
    if (sound && musicListener) sound->RemoveCallbackMusic(musicListener);
    musicListener = 0;
    if (sound) sound->StopMusic(Music);
}

void HomeScreen::OnDisable() {
    StopListening();
}

void HomeScreen::OnDestroy() {
    StopListening();
    BaseScreen::OnDestroy();
}

}  // namespace chainfall
