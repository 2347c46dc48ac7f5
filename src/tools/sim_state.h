#pragma once

#include <nlohmann/json.hpp>

namespace chainfall::platform {
class Runtime;
}

namespace chainfall {

class SimRecorder;

// What `chainfall sim`'s dump prints: the level, the board cell by cell, goals and what happened
// since the previous dump (read from the recorder, then cleared by the caller).
nlohmann::ordered_json SimState(platform::Runtime& runtime, const SimRecorder& recorder);

// "playing", "awarding", "won", "lost" or "stuck".
const char* SimLevelState(platform::Runtime& runtime);

}  // namespace chainfall
