#include "screens/level_screen.h"

#include "screens/screen_layout.h"

namespace chainfall {

void LevelScreen::BuildScene(platform::Scene& scene) {
    auto& screen = ScreenLayout::Create<LevelScreen>(scene);
    ScreenLayout::AddTitle(screen, "Levels");
    ScreenLayout::AddSceneButton(screen, "Home", "Home", {0, -700});
}

}  // namespace chainfall
