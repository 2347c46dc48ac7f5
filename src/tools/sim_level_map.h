#pragma once

#include <nlohmann/json.hpp>

namespace chainfall {

// The level map as `dump` shows it: null outside the "Level" scene.
nlohmann::ordered_json SimLevelMap();

}  // namespace chainfall
