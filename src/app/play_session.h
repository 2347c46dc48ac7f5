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

// A game run on `backend`, up to its first frame: assets next to the program, progress in the
// data folder (or only in memory), the art painted for the backend's screen, the game set up,
// and level `options.level` starting the way the level map starts it (the "Game" scene).
// Null, after saying why on `out`, when the level does not exist.
std::unique_ptr<platform::Runtime> StartLevelRun(const PlayOptions& options, const char* argv0,
                                                 std::unique_ptr<platform::Backend> backend, Progress progress,
                                                 std::ostream& out);

}  // namespace chainfall
