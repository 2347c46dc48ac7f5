#pragma once

#include <nlohmann/json.hpp>

namespace chainfall::platform {
class Runtime;
}

namespace chainfall {

// The part of `chainfall sim`'s dump around a level: scene, open dialogs and the buttons that can
// be tapped, coins, lives and the next life, powerup stock, progress and the wall clock. Read
// from the saved keys as the screens would, without writing any.
void AddGameState(nlohmann::ordered_json& state, platform::Runtime& runtime);

}  // namespace chainfall
