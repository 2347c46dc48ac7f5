#pragma once

#include "screens/base_screen.h"

namespace chainfall::platform {
class Scene;
}

namespace chainfall {

// The level map of one map ("Level").
class LevelScreen final : public BaseScreen {
public:
    // The "Level" scene: its title and the way back home.
    static void BuildScene(platform::Scene& scene);
};

}  // namespace chainfall
