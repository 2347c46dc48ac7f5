#pragma once

#include <ostream>

#include "app/play_command.h"

namespace chainfall {

// The game in a window, on options.level, until the window is closed. With options.screenshot
// it writes the frame drawn after options.frames frames as a PNG and stops there. Returns the
// exit status: 0, 1 when no window can be opened or the picture cannot be written, 2 when the
// level does not exist.
int RunWindowPlay(const PlayOptions& options, const char* argv0, std::ostream& out, std::ostream& err);

}  // namespace chainfall
