#pragma once

#include <string>

namespace chainfall::platform {
class Runtime;
struct Bitmap;
}  // namespace chainfall::platform

namespace chainfall {

// Writes the runtime's current frame as a PNG, drawn by the same code as the window, with the
// software renderer at the screen's size (or at width x height when given: the same picture
// scaled, for a screen of the game's shape). Paints and installs the game's art first if the
// runtime has none; objects built before then keep their missing pictures, so a run that will
// take pictures calls GameGraphics::Install (art/game_graphics.h) before SetUpGame. False, with
// a reason in error, when it cannot.
bool WriteScreenshot(platform::Runtime& runtime, const std::string& file, std::string* error, int width = 0,
                     int height = 0);

// Writes `picture` as the PNG `file` into a folder that must exist. The reason names the file or
// folder that failed.
bool WritePicture(const std::string& file, const platform::Bitmap& picture, std::string& error);

}  // namespace chainfall
