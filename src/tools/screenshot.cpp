#include "tools/screenshot.h"

#include <filesystem>

#include "art/game_graphics.h"
#include "platform/render/png_writer.h"
#include "platform/runtime/runtime.h"

namespace chainfall {

bool WriteScreenshot(platform::Runtime& runtime, const std::string& file, std::string* error) {
    std::string reason;
    platform::Bitmap frame;
    bool ok = GameGraphics::Install(runtime).DrawOffscreen(runtime, frame, reason);
    if (ok) {
        const std::filesystem::path folder = std::filesystem::path(file).parent_path();
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
        ok = platform::WritePng(file, frame, reason);
    }
    if (!ok && error) *error = reason;
    return ok;
}

}  // namespace chainfall
