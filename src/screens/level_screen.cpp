#include "screens/level_screen.h"

#include <string>

#include "board/file_utils.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/engine.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/graphics.h"
#include "popups/alert_popup.h"
#include "popups/game_manager.h"
#include "popups/start_game_popup.h"
#include "progress/join_game_helper.h"
#include "screens/scenes.h"
#include "screens/screen_layout.h"
#include "widgets/ui_builder.h"

namespace chainfall {

void LevelScreen::OnClickBack() {
    if (GameManager* manager = GameManager::Instance()) manager->OnLoadScene("SelectMap");
}

void LevelScreen::SelectLevel(int level) {
    GameManager* manager = GameManager::Instance();
    platform::Preferences* prefs = platform::Engine::Current().prefs;
    if (!manager || !prefs) return;
    if (prefs->GetInt(PrefKeys::NumLives) <= 0) {
        manager->OnShowDialog<Popup>("Popups/BuyLivesPopup");
        return;
    }
    if (std::shared_ptr<LevelData> record = FileUtils::LoadLevel(level)) {
        if (auto* popup = manager->OnShowDialog<StartGamePopup>(StartGamePopup::Path))
            popup->LoadLevelData(*record);
        return;
    }
    if (auto* alert = manager->OnShowDialog<AlertPopup>("Popups/AlertPopup"))
        alert->SetText("This level does not exist.");
}

// The start popup of the level to play next opens by itself unless a popup is already open.
void LevelScreen::Start() {
    BaseScreen::Start();
    selectTask = platform::Engine::Current().tweens->Delay(SelectDelay, [this] {
        GameManager* manager = GameManager::Existing();
        if (manager && manager->OpenPopups().empty()) SelectLevel(targetLevel);
    });
}

void LevelScreen::OnDestroy() {
    selectTask.Kill();
    BaseScreen::OnDestroy();
}

void LevelScreen::Update(float) {
    if (TakeBackKey()) OnClickBack();
}

void LevelScreen::BuildScene(platform::Scene& scene) {
    auto& screen = ScreenLayout::Create<LevelScreen>(scene);
    ScreenLayout::AddTitle(screen, "Levels");
    AddLivesAndCoins(screen);
    AddRewardedAdButton(screen);
    screen.targetLevel = JoinGameHelper::GetNextLevel();
    const int level = screen.targetLevel;
    UiBuilder::AddButton(screen.Object(), "OnLevel" + std::to_string(level), "Level " + std::to_string(level),
                         {420, 200}, {0, 0}, [&screen, level] { screen.SelectLevel(level); });
    UiBuilder::AddButton(screen.Object(), "OnClickBack", "Back", {420, 160}, {0, -700},
                         [&screen] { screen.OnClickBack(); });
}

}  // namespace chainfall
