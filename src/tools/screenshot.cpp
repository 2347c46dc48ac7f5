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
    // The folder is the player's to make: a mistyped path must not grow folders anywhere.
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    std::error_code ec;
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        const bool missing = !std::filesystem::exists(std::filesystem::symlink_status(folder, ec));
        error = "cannot write " + file + ": " + folder.string() +
                (missing ? " does not exist (make the folder first)" : " is not a folder");
        return false;
    }
    return platform::WritePng(file, picture, error);
}

}  // namespace chainfall
