#pragma once

#include "screens/base_screen.h"

namespace chainfall::platform {
class Scene;
}

namespace chainfall {

// The title screen ("Home").
class HomeScreen final : public BaseScreen {
public:
    static constexpr int FirstLevel = 1;

    // Starts the first level.
    void OnPlayButtonPressed();

    // The "Home" scene: the title, lives and coins, and the play button.
    static void BuildScene(platform::Scene& scene);
};

}  // namespace chainfall
