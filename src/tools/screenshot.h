#pragma once

#include <string>

namespace chainfall::platform {
class Runtime;
}

namespace chainfall {

// Writes the runtime's current frame as a PNG, drawn by the same code as the window, with the
// software renderer at the screen's size. Paints and installs the game's art first if the
// runtime has none; objects built before then keep their missing pictures, so a run that will
// take pictures calls GameGraphics::Install (art/game_graphics.h) before SetUpGame. False, with
// a reason in error, when it cannot.
bool WriteScreenshot(platform::Runtime& runtime, const std::string& file, std::string* error);

}  // namespace chainfall
