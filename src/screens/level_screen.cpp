#include "screens/level_screen.h"

#include "platform/ui/graphics.h"
#include "popups/game_manager.h"
#include "screens/scenes.h"
#include "screens/screen_layout.h"
#include "widgets/ui_builder.h"

namespace chainfall {

void LevelScreen::OnClickBack() {
    if (GameManager* manager = GameManager::Instance()) manager->OnLoadScene("SelectMap");
}

void LevelScreen::Update(float) {
    if (TakeBackKey()) OnClickBack();
}

void LevelScreen::BuildScene(platform::Scene& scene) {
    auto& screen = ScreenLayout::Create<LevelScreen>(scene);
    ScreenLayout::AddTitle(screen, "Levels");
    AddLivesAndCoins(screen);
    AddRewardedAdButton(screen);
    UiBuilder::AddButton(screen.Object(), "OnClickBack", "Back", {420, 160}, {0, -700},
                         [&screen] { screen.OnClickBack(); });
}

}  // namespace chainfall
