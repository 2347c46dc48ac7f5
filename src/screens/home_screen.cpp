#include "screens/home_screen.h"

#include "popups/game_manager.h"
#include "progress/join_game_helper.h"
#include "screens/scenes.h"
#include "screens/screen_layout.h"
#include "widgets/ui_builder.h"

namespace chainfall {

void HomeScreen::OnPlayButtonPressed() {
    JoinGameHelper::StartLevel(FirstLevel);
    if (GameManager* manager = GameManager::Instance()) manager->OnLoadScene("Game");
}

void HomeScreen::BuildScene(platform::Scene& scene) {
    auto& screen = ScreenLayout::Create<HomeScreen>(scene);
    ScreenLayout::AddTitle(screen, "Chainfall");
    AddLivesAndCoins(screen);
    UiBuilder::AddButton(screen.Object(), "OnPlayButtonPressed", "Play", {480, 180}, {0, -300},
                         [&screen] { screen.OnPlayButtonPressed(); });
}

}  // namespace chainfall
