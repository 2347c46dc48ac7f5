#include "screens/home_screen.h"

#include "platform/prefs/preferences.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphics.h"
#include "popups/daily_reward_popup.h"
#include "popups/game_manager.h"
#include "popups/spin_popup.h"
#include "progress/daily_reward.h"
#include "progress/join_game_helper.h"
#include "screens/scenes.h"
#include "screens/screen_layout.h"
#include "widgets/ui_builder.h"

namespace chainfall {

void HomeScreen::OnPlayButtonPressed() {
    GameManager* manager = GameManager::Instance();
    platform::Preferences* prefs = platform::Engine::Current().prefs;
    if (!manager) return;
    if (prefs && prefs->GetInt(PrefKeys::NextLevel) > FirstLevel) return manager->OnLoadScene("Level");
    JoinGameHelper::StartLevel(FirstLevel);
    manager->OnLoadScene("Game");
}

void HomeScreen::OnDailyRewardButtonPressed() {
    if (GameManager* manager = GameManager::Instance())
        manager->OnShowDialog<DailyRewardPopup>(DailyRewardPopup::Path);
}

void HomeScreen::OnSpinButtonPressed() {
    if (GameManager* manager = GameManager::Instance()) manager->OnShowDialog<SpinPopup>(SpinPopup::Path);
}

// The daily reward button shows while a claim is open: asked when Home is shown, when the popup
// closes, and once a second for a day that turns while Home stays open (not every frame: the check
// reads the saved state).
void HomeScreen::Start() {
    BaseScreen::Start();
    DailyReward::IsFirstLogin();  // a first launch's gift, and today's reward opens
    ShowDailyReward();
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

void HomeScreen::BuildScene(platform::Scene& scene) {
    auto& screen = ScreenLayout::Create<HomeScreen>(scene);
    ScreenLayout::AddTitle(screen, "Chainfall");
    AddLivesAndCoins(screen);
    UiBuilder::AddButton(screen.Object(), "OnPlayButtonPressed", "Play", {480, 180}, {0, -300},
                         [&screen] { screen.OnPlayButtonPressed(); });
    screen.dailyRewardButton =
        &UiBuilder::AddButton(screen.Object(), "OnDailyRewardButtonPressed", "Daily reward", {480, 150},
                              {0, -520}, [&screen] { screen.OnDailyRewardButtonPressed(); });
    UiBuilder::AddButton(screen.Object(), "OnSpinButtonPressed", "Lucky wheel", {480, 150}, {0, -700},
                         [&screen] { screen.OnSpinButtonPressed(); });
}

}  // namespace chainfall
