#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace chainfall::platform {
class Runtime;
}

namespace chainfall {

class SimRecorder;

// What `chainfall sim`'s dump prints: the level, the board cell by cell, goals and what happened
// since the previous dump (read from the recorder, then cleared by the caller), then the state
// around the level (sim_game_state.h) and the web pages the game opened in the run. The level's
// fields are null outside the "Game" scene.
nlohmann::ordered_json SimState(platform::Runtime& runtime, const SimRecorder& recorder,
                                const std::vector<std::string>& opened = {});

// "playing", "awarding", "won", "lost" or "stuck".
const char* SimLevelState(platform::Runtime& runtime);

}  // namespace chainfall
