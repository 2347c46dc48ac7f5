#include "app/screenshot.h"

#include <filesystem>

#include "app/game_graphics.h"
#include "app/play_session.h"
#include "platform/render/png_writer.h"
#include "platform/runtime/backend.h"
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

int RunHeadlessScreenshot(const PlayOptions& options, const char* argv0, std::ostream& out) {
    auto runtime = StartLevelRun(options, argv0, std::make_unique<platform::HeadlessBackend>(),
                                 options.dataDir ? Progress::Saved : Progress::InMemory, out);
    if (!runtime) return 2;
    runtime->RunFrames(options.frames);
    const std::string file = options.screenshot ? options.screenshot->string() : "screenshot.png";
    std::string error;
    if (!WriteScreenshot(*runtime, file, &error)) {
        out << "chainfall play: " << error << "\n";
        return 1;
    }
    out << "chainfall play: wrote " << file << " after " << options.frames << " frames\n";
    return 0;
}

}  // namespace chainfall
