#pragma once

#include <ostream>

#include "app/play_command.h"

namespace chainfall {

// `chainfall play --screenshot FILE --frames N` without a window: starts options.level headless,
// runs N frames and writes that frame as FILE (the same drawing as the window's). Returns 0, or
// 2 when the level does not exist or the picture cannot be written (its folder must exist).
int RunHeadlessScreenshot(const PlayOptions& options, const char* argv0, std::ostream& out,
                          std::ostream& err);

}  // namespace chainfall
