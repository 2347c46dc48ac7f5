#include "app/window_play.h"

#include <memory>
#include <string>

#include "app/play_session.h"
#include "art/game_graphics.h"
#include "platform/backends/sdl/sdl_backend.h"
#include "platform/render/png_writer.h"
#include "platform/render/scene_drawer.h"
#include "platform/runtime/runtime.h"
#include "platform/services/system_url_opener.h"

namespace chainfall {
namespace {

constexpr int IconPixels = 64;

// Draws each frame into the window; on the chosen frame, keeps the picture first.
class WindowFrames {
public:
    WindowFrames(platform::Runtime& runtime, platform::SdlBackend& backend, GameGraphics& graphics,
                 const PlayOptions& options)
        : runtime(runtime),
          backend(backend),
          drawer(backend.GetRenderer(), graphics.Fonts()),
          options(options) {}

    void Draw() {
        drawer.Draw(runtime.Scenes(), backend.Viewport());
        if (options.screenshot && runtime.FrameCount() + 1 >= options.frames) Capture();
        backend.GetRenderer().Present();
    }
    int Status() const { return status; }
    const std::string& Error() const { return error; }

private:
    void Capture() {
        if (!platform::WritePng(options.screenshot->string(), backend.ReadScreen(), error)) status = 1;
        runtime.Quit();
    }

    platform::Runtime& runtime;
    platform::SdlBackend& backend;
    platform::SceneDrawer drawer;
    const PlayOptions& options;
    std::string error;
    int status = 0;
};

}  // namespace

int RunWindowPlay(const PlayOptions& options, const char* argv0, std::ostream& out) {
    std::string error;
    platform::SystemUrlOpener browser;  // the store page opens in the player's browser; outlives the game
    std::unique_ptr<platform::SdlBackend> window = platform::SdlBackend::Create("Chainfall", error);
    if (!window) {
        out << "chainfall play: " << error << "\n";
        return 1;
    }
    platform::SdlBackend& backend = *window;
    backend.SetIcon(GameArt::PaintIcon(IconPixels));
    std::unique_ptr<platform::Runtime> runtime =
        StartLevelRun(options, argv0, std::move(window), Progress::Saved, out);
    if (!runtime) return 2;
    GameGraphics& graphics = *GameGraphics::Of(*runtime);
    if (!graphics.Upload(backend.GetRenderer()))
        out << "chainfall play: some pictures could not be uploaded\n";
    runtime->GetEngine().urls = &browser;
    WindowFrames frames(*runtime, backend, graphics, options);
    runtime->SetDrawHook([&frames] { frames.Draw(); });
    while (runtime->Running()) runtime->Step();
    if (frames.Status() != 0)
        out << "chainfall play: " << frames.Error() << "\n";
    else if (options.screenshot)
        out << "chainfall play: wrote " << options.screenshot->string() << "\n";
    return frames.Status();
}

}  // namespace chainfall
