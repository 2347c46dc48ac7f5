#pragma once

#include "screens/base_screen.h"

namespace chainfall::platform {
class Scene;
}

namespace chainfall {

// Map selection ("SelectMap").
class SelectMapScreen final : public BaseScreen {
public:
    // The "SelectMap" scene: its title and the way back home.
    static void BuildScene(platform::Scene& scene);
};

}  // namespace chainfall
