#pragma once

#include <memory>
#include <ostream>

#include "app/play_command.h"

namespace chainfall::platform {
class Backend;
class Runtime;
}  // namespace chainfall::platform

namespace chainfall {

enum class Progress { Saved, InMemory };

// A runtime for a game run on `backend`: assets next to the program, progress in the data
// folder (or only in memory), the art painted for the backend's screen, and the game set up.
std::unique_ptr<platform::Runtime> MakeGameRuntime(const PlayOptions& options, const char* argv0,
                                                   std::unique_ptr<platform::Backend> backend,
                                                   Progress progress);

// Starts `level` the way the level map starts it (the "Game" scene, through the loading cover).
// False, after saying why on `out`, when the level does not exist.
bool StartLevel(platform::Runtime& runtime, int level, std::ostream& out);

// Opens "Home" as a launch of the game does, through the loading cover.
void StartHome(platform::Runtime& runtime);

// Both of the above: null when the level does not exist.
std::unique_ptr<platform::Runtime> StartLevelRun(const PlayOptions& options, const char* argv0,
                                                 std::unique_ptr<platform::Backend> backend,
                                                 Progress progress, std::ostream& out);

}  // namespace chainfall
