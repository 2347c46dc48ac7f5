#include "screens/select_map_screen.h"

#include "screens/screen_layout.h"

namespace chainfall {

void SelectMapScreen::BuildScene(platform::Scene& scene) {
    auto& screen = ScreenLayout::Create<SelectMapScreen>(scene);
    ScreenLayout::AddTitle(screen, "Maps");
    ScreenLayout::AddSceneButton(screen, "Home", "Home", {0, -700});
}

}  // namespace chainfall
