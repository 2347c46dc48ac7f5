#include "app/screenshot.h"

#include <memory>
#include <string>

#include "app/play_session.h"
#include "platform/runtime/backend.h"
#include "platform/runtime/runtime.h"
#include "tools/screenshot.h"

namespace chainfall {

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
