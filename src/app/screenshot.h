#pragma once

#include <ostream>
#include <string>

#include "app/play_command.h"

namespace chainfall::platform {
class Runtime;
}

namespace chainfall {

// Writes the runtime's current frame as a PNG, drawn by the same code as the window, with the
// software renderer at the screen's size. Paints and installs the game's art first if the
// runtime has none (objects built before then keep their missing pictures, so install it with
// GameGraphics::Install before SetUpGame). False, with a reason in error, when it cannot.
bool WriteScreenshot(platform::Runtime& runtime, const std::string& file, std::string* error);

// `chainfall play --screenshot FILE --frames N` without a window: starts options.level headless,
// runs N frames and writes the frame as FILE. Returns 0, 1 when the picture cannot be written,
// 2 when the level does not exist.
int RunHeadlessScreenshot(const PlayOptions& options, const char* argv0, std::ostream& out);

}  // namespace chainfall
