#include "tools/screenshot.h"

#include <filesystem>

#include "art/game_graphics.h"
#include "platform/render/png_writer.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/runtime.h"

namespace chainfall {

bool WriteScreenshot(platform::Runtime& runtime, const std::string& file, std::string* error, int width,
                     int height) {
    std::string reason;
    platform::Bitmap frame;
    // The layout follows the screen's size as it is read while drawing, so the picture is drawn
    // for the asked size and the window's is put back after.
    platform::Vec2& screen = runtime.GetEngine().screenSize;
    const platform::Vec2 shown = screen;
    if (width > 0 && height > 0) screen = {float(width), float(height)};
    bool ok = GameGraphics::Install(runtime).DrawOffscreen(runtime, frame, reason);
    screen = shown;
    if (ok) ok = WritePicture(file, frame, reason);
    if (!ok && error) *error = reason;
    return ok;
}

bool WritePicture(const std::string& file, const platform::Bitmap& picture, std::string& error) {
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    std::error_code ec;
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec) &&
        !std::filesystem::create_directories(folder, ec) && ec) {
        error = "cannot make the folder " + folder.string() + " for " + file + ": " + ec.message();
        return false;
    }
    return platform::WritePng(file, picture, error);
}

}  // namespace chainfall
