#include "app/screenshot.h"

#include <memory>
#include <string>

#include "app/play_session.h"
#include "platform/runtime/backend.h"
#include "platform/runtime/runtime.h"
#include "tools/screenshot.h"

namespace chainfall {

int RunHeadlessScreenshot(const PlayOptions& options, const char* argv0, std::ostream& out,
                          std::ostream& err) {
    const platform::Vec2 screen{float(options.shotWidth), float(options.shotHeight)};
    auto runtime = StartLevelRun(options, argv0, std::make_unique<platform::HeadlessBackend>(screen),
                                 options.dataDir ? Progress::Saved : Progress::InMemory, err);
    if (!runtime) return 2;
    runtime->RunFrames(options.frames);
    const std::string file = options.screenshot ? options.screenshot->string() : "screenshot.png";
    std::string error;
    if (!WriteScreenshot(*runtime, file, &error)) {
        err << "chainfall play: " << error << "\n";
        return 2;
    }
    out << "chainfall play: wrote " << file << " (" << options.shotWidth << " x " << options.shotHeight
        << ") after " << options.frames << (options.frames == 1 ? " frame" : " frames") << "\n";
    return 0;
}

}  // namespace chainfall
