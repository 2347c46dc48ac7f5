/*
 * Chooses how a play run is carried out by trying the cases in order: a window, an offscreen
 * screenshot, a headless start, and last a level that plays itself.
 */
#include "app/play_modes.h"

#include "app/auto_play.h"
#include "app/screenshot.h"
#include "app/window_play.h"
#include "platform/backends/sdl/sdl_backend.h"
#include "platform/runtime/memory_policy.h"

namespace chainfall {

int RunPlay(const PlayOptions& options, const char* argv0, std::ostream& out, std::ostream& err) {
    if (!options.headless) platform::ReturnLargeBlocksToSystem();  // before the display is probed
    // The video object lives until the if statement ends, so it outlasts the whole window run.
    // With --headless the display is not probed.
    if (platform::SdlBackend::KeptVideo video;
        !options.headless && platform::SdlBackend::DisplayAvailable(video))
        return RunWindowPlay(options, argv0, out, err);
    if (options.screenshot) return RunHeadlessScreenshot(options, argv0, out, err);
    // Tested after the screenshot case, which can draw a scene without a display.
    if (!options.scene.empty()) {
        err << "chainfall play: the " << options.scene << " scene needs a display (or --screenshot).\n";
        return 2;
    }
    if (options.headless) return RunHeadlessPlay(options, argv0, out, err);
    out << "chainfall play: no display found, so level " << options.level << " plays by itself.\n";
    const int status = RunAutoPlay(options, argv0, out, err);
    out << "To play it yourself, run the game where there is a display (a desktop session).\n";
    return status;
}

}  // namespace chainfall
