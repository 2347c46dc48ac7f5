#include "screens/scenes.h"

#include "platform/runtime/runtime.h"
#include "screens/game_scene.h"
#include "screens/home_screen.h"
#include "screens/level_screen.h"
#include "screens/select_map_screen.h"

namespace chainfall {

void RegisterScenes(platform::Runtime& runtime) {
    runtime.RegisterScene("Home", HomeScreen::BuildScene);
    runtime.RegisterScene("SelectMap", SelectMapScreen::BuildScene);
    runtime.RegisterScene("Level", LevelScreen::BuildScene);
    runtime.RegisterScene("Game", GameScene::Build);
}

}  // namespace chainfall
