#pragma once

namespace chainfall::platform {
class Runtime;
}

namespace chainfall {

// Registers the game's four scenes with the runtime: "Home", "SelectMap", "Level", "Game".
void RegisterScenes(platform::Runtime& runtime);

}  // namespace chainfall
