#pragma once

#include "screens/base_screen.h"

namespace chainfall::platform {
class Scene;
}

namespace chainfall {

// Map selection ("SelectMap"). The back key does what its back button does.
class SelectMapScreen final : public BaseScreen {
public:
    // Loads "Home".
    void OnClickBack();

    // The "SelectMap" scene: its title, lives and coins, free coins for an
    // ad, and the way back.
    static void BuildScene(platform::Scene& scene);

protected:
    void Update(float deltaTime) override;
};

}  // namespace chainfall
