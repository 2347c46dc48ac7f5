#pragma once

#include <ostream>

#include "app/play_command.h"

namespace chainfall {

// Without a display: plays options.level by itself (GreedyPlayer), headless, until the level is
// won or lost, saving nothing. Writes the moment its longest chain was fully drawn as
// out/level<N>.png and prints how the level went. Returns the exit status: 0 when the level
// ended (won or lost), 1 when it did not get there or the picture could not be written, 2 when
// the level does not exist.
int RunAutoPlay(const PlayOptions& options, const char* argv0, std::ostream& out, std::ostream& err);

}  // namespace chainfall
