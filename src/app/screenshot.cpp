/*
 * Produces a screenshot without a window: it starts the run on a headless backend of the picture's
 * size, steps it the asked number of frames, draws one picture offscreen and writes it to the
 * file. A failure at any of these stages ends with status 2.
 */
#include "app/screenshot.h"

#include <iomanip>
#include <memory>
#include <string>

#include "app/play_session.h"
#include "art/game_graphics.h"
#include "platform/render/bitmap.h"
#include "platform/runtime/backend.h"
#include "platform/runtime/runtime.h"
#include "platform/services/process_age.h"
#include "tools/screenshot.h"

namespace chainfall {

int RunHeadlessScreenshot(const PlayOptions& options, const char* argv0, std::ostream& out,
                          std::ostream& err) {
    const platform::Vec2 screen{float(options.shotWidth), float(options.shotHeight)};
    // Saved progress is used only when a data folder was named; otherwise the run stays in memory.
    // Passing err sends the reason for a refused level there.
    auto runtime = StartLevelRun(options, argv0, std::make_unique<platform::HeadlessBackend>(screen),
                                 options.dataDir ? Progress::Saved : Progress::InMemory, err);
    if (!runtime) return 2;
    runtime->RunFrames(options.frames);
    const std::string file = options.screenshot ? options.screenshot->string() : "screenshot.png";
    std::string error;
    platform::Bitmap frame;
    GameGraphics& graphics = GameGraphics::Install(*runtime);
    graphics.DrawOnlyOffscreen();  // one picture, then the program ends
    if (!graphics.DrawOffscreen(*runtime, frame, error)) {
        err << "chainfall play: " << error << "\n";
        return 2;
    }
    // Read before the file is written, so the reported time leaves out the writing.
    const double drawn = platform::SecondsSinceProcessStart();
    if (!WritePicture(file, frame, error)) {
        err << "chainfall play: " << error << "\n";
        return 2;
    }
    out << "chainfall play: wrote " << file << " (" << options.shotWidth << " x " << options.shotHeight
        << ") after " << options.frames << (options.frames == 1 ? " frame" : " frames") << "\n";
    // std::fixed and the precision stay set on out after this.
    out << "chainfall play: the frame was drawn " << std::fixed << std::setprecision(2) << drawn
        << " s after the program started\n";
    return 0;
}

}  // namespace chainfall
