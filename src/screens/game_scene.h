#pragma once

namespace chainfall::platform {
class Scene;
}

namespace chainfall {

// The "Game" scene: the board camera, the pools, the in-level UI and the in-level screen.
class GameScene {
public:
    static void Build(platform::Scene& scene);
};

}  // namespace chainfall
