#include "app/window_play.h"

#include <iomanip>
#include <memory>
#include <string>

#include "app/play_session.h"
#include "art/game_graphics.h"
#include "platform/backends/sdl/sdl_backend.h"
#include "platform/net/curl_http_client.h"
#include "platform/render/frame_recorder.h"
#include "platform/render/scene_drawer.h"
#include "platform/runtime/memory_policy.h"
#include "platform/runtime/runtime.h"
#include "platform/services/process_age.h"
#include "platform/services/system_url_opener.h"
#include "tools/screenshot.h"

namespace chainfall {
namespace {

constexpr int IconPixels = 64;

// Draws each frame into the window; on the chosen frame, keeps the picture first, drawn at the
// asked size whatever the window's.
class WindowFrames {
public:
    WindowFrames(platform::Runtime& runtime, platform::SdlBackend& backend, GameGraphics& graphics,
                 const PlayOptions& options)
        : runtime(runtime),
          backend(backend),
          graphics(graphics),
          recorder(backend.GetRenderer()),
          drawer(recorder, graphics.Fonts()),
          options(options) {}

    // A frame that would show the picture already on screen is not drawn or presented.
    void Draw() {
        // Pictures that arrive while the game runs (the promotion panel's, the menus' painted after
        // the start) go up before they are drawn; without a screenshot, the textures are the only copy.
        if (graphics.Art().NeedsUpload()) {
            if (options.screenshot)
                graphics.Art().Upload(backend.GetRenderer());
            else
                graphics.Art().UploadAndRelease(backend.GetRenderer());
        }
        recorder.BeginFrame();
        drawer.Draw(runtime.Scenes(), backend.Viewport());
        if (backend.TakePictureLost()) recorder.Invalidate();
        const bool capture = options.screenshot && runtime.FrameCount() + 1 >= options.frames;
        const bool changed = recorder.Changed();
        backend.SetFrameChanged(changed);
        if (!changed && !capture) return;
        recorder.Replay();
        // The player sees the frame first; the picture of it is written after.
        backend.GetRenderer().Present();
        if (capture) {
            shownAt = platform::SecondsSinceProcessStart();
            Capture();
        }
    }
    int Status() const { return status; }
    // When the captured frame was on screen, in seconds since the program started.
    double ShownAt() const { return shownAt; }
    const std::string& Error() const { return error; }

private:
    void Capture() {
        if (!WriteScreenshot(runtime, options.screenshot->string(), &error, options.shotWidth,
                             options.shotHeight))
            status = 2;
        runtime.Quit();
    }

    platform::Runtime& runtime;
    platform::SdlBackend& backend;
    GameGraphics& graphics;
    platform::FrameRecorder recorder;
    platform::SceneDrawer drawer;
    const PlayOptions& options;
    std::string error;
    int status = 0;
    double shownAt = 0;
};

// A window on SDL's dummy or offscreen driver is open and invisible: the game would run on
// with nobody to see it.
std::unique_ptr<platform::SdlBackend> OpenWindow(std::ostream& err) {
    std::string error;
    std::unique_ptr<platform::SdlBackend> window = platform::SdlBackend::Create("Chainfall", error);
    if (!window) {
        err << "chainfall play: " << error << "\n";
        return nullptr;
    }
    if (const std::string driver = platform::SdlBackend::VideoDriver();
        !platform::SdlBackend::ShowsWindows(driver)) {
        err << "chainfall play: no window can be shown: SDL started its \"" << driver
            << "\" video driver instead of the display's. Run again, or use --headless.\n";
        return nullptr;
    }
    return window;
}

}  // namespace

int RunWindowPlay(const PlayOptions& options, const char* argv0, std::ostream& out, std::ostream& err) {
    // Before the window: its driver's threads would otherwise fix the number of heaps first.
    platform::ShareOneHeapAcrossThreads();
    platform::SystemUrlOpener browser;  // the store page opens in the player's browser; outlives the game
    platform::CurlHttpClient http;      // the promotion panel's document and pictures; outlives it too
    std::unique_ptr<platform::SdlBackend> window = OpenWindow(err);
    if (!window) return 1;
    platform::SdlBackend& backend = *window;
    backend.SetIcon(GameArt::PaintIcon(IconPixels));
    std::unique_ptr<platform::Runtime> runtime;
    if (options.atHome) {
        runtime = MakeGameRuntime(options, argv0, std::move(window), Progress::Saved);
        StartHome(*runtime);
    } else {
        runtime = StartLevelRun(options, argv0, std::move(window), Progress::Saved, err);
    }
    if (!runtime) return 2;
    GameGraphics& graphics = *GameGraphics::Of(*runtime);
    // Without a screenshot to draw again in software, the window's textures are the art's only copy.
    platform::Renderer& screen = backend.GetRenderer();
    if (!(options.screenshot ? graphics.Upload(screen) : graphics.UploadAndRelease(screen)))
        err << "chainfall play: some pictures could not be uploaded\n";
    runtime->GetEngine().urls = &browser;
    runtime->GetEngine().http = &http;
    WindowFrames frames(*runtime, backend, graphics, options);
    runtime->SetDrawHook([&frames] { frames.Draw(); });
    while (runtime->Running()) runtime->Step();
    if (frames.Status() != 0) {
        err << "chainfall play: " << frames.Error() << "\n";
    } else if (options.screenshot) {
        out << "chainfall play: wrote " << options.screenshot->string() << " (" << options.shotWidth << " x "
            << options.shotHeight << ")\n";
        out << "chainfall play: the frame was shown " << std::fixed << std::setprecision(2)
            << frames.ShownAt() << " s after the program started\n";
    }
    return frames.Status();
}

}  // namespace chainfall
