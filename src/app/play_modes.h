#pragma once

#include <ostream>

#include "app/play_command.h"

namespace chainfall {

// `chainfall play`: in a window when there is a display (and --headless is not given);
// without one, a screenshot run for --screenshot, the bare headless start for --headless, and
// otherwise the level played by the built-in player, with a word that a display is needed.
// Progress and results go to `out`, problems to `err`.
int RunPlay(const PlayOptions& options, const char* argv0, std::ostream& out, std::ostream& err);

}  // namespace chainfall
