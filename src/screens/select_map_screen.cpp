#include "screens/select_map_screen.h"

#include "platform/ui/graphics.h"
#include "popups/game_manager.h"
#include "screens/scenes.h"
#include "screens/screen_layout.h"
#include "widgets/ui_builder.h"

namespace chainfall {

void SelectMapScreen::OnClickBack() {
    if (GameManager* manager = GameManager::Instance()) manager->OnLoadScene("Home");
}

void SelectMapScreen::Update(float) {
    if (TakeBackKey()) OnClickBack();
}

void SelectMapScreen::BuildScene(platform::Scene& scene) {
    auto& screen = ScreenLayout::Create<SelectMapScreen>(scene);
    ScreenLayout::AddTitle(screen, "Maps");
    AddLivesAndCoins(screen);
    AddRewardedAdButton(screen);
    UiBuilder::AddButton(screen.Object(), "OnClickBack", "Back", {420, 160}, {0, -700},
                         [&screen] { screen.OnClickBack(); });
}

}  // namespace chainfall
