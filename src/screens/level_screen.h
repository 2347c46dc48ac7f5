#pragma once

#include "screens/base_screen.h"

namespace chainfall::platform {
class Scene;
}

namespace chainfall {

// The level map of one map ("Level"). The back key does what its back button does.
class LevelScreen final : public BaseScreen {
public:
    // Loads "SelectMap".
    void OnClickBack();

    // The "Level" scene: its title, lives and coins, free coins for an
    // ad, and the way back.
    static void BuildScene(platform::Scene& scene);

protected:
    void Update(float deltaTime) override;
};

}  // namespace chainfall
