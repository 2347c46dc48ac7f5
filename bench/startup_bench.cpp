// From start to the first frame that shows level 1 at 1080 x 1920: the configuration, the art
// painted, the sound catalogue read and its clips synthesized, the level started and frames
// drawn by the software renderer until one shows the board's tiles. A frame "shows the level"
// when at least two thirds of the board's tile centres are tile-coloured (saturated, not dark):
// a black frame, the bare board or a cover fails it.
//
// The starts are launches straight into the level, so the menus' pictures are painted after
// the level's first frame, as a launch does. BM_ColdStartToFirstLevelFrame runs once per
// process, so it pays every cost a launch pays (clips and fonts are shared within a process
// after the first start). BM_ProcessStart... launches the real program, `chainfall play
// --headless --level 1 --screenshot F --frames 1`, first with fresh progress, then again with
// the art it cached, and checks its picture the same way. Its time runs to the program's exit,
// so it includes writing the PNG (BM_WriteScreenshot gives that alone) and shutting down; the
// counter "frame s" is the program's own word for when the frame was drawn, in seconds after
// it started.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/play_session.h"
#include "art/game_art.h"
#include "art/game_graphics.h"
#include "art/paint_in_order.h"
#include "board/level_session.h"
#include "platform/runtime/backend.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/camera.h"
#include "platform/services/log.h"
#include "screens/game_screen.h"
#include "tools/screenshot.h"

namespace {

using namespace chainfall;
namespace fs = std::filesystem;

constexpr int MaxFrames = 120;

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;  // kilobytes on Linux
}

std::vector<platform::Vec2> TileCentres(platform::Runtime& runtime) {
    std::vector<platform::Vec2> centres;
    const LevelSession* session = LevelSession::Of(runtime.GetWorld());
    GameScreen* screen = GameScreen::Current();
    if (!session || !screen || !screen->boardCamera) return centres;
    for (size_t cell = 0; cell < session->Board.TilePositions.size(); ++cell)
        if (!session->Board.TileEntities[cell].IsNull())
            centres.push_back(screen->boardCamera->WorldToScreen(session->Board.TilePositions[cell]));
    return centres;
}

bool ShowsLevel(const uint8_t* rgba, int width, int height, const std::vector<platform::Vec2>& centres) {
    size_t coloured = 0;
    for (platform::Vec2 c : centres) {
        const int x = std::clamp(int(c.x), 0, width - 1), y = std::clamp(int(c.y), 0, height - 1);
        const uint8_t* p = rgba + (size_t(y) * width + x) * 4;
        const int high = std::max({p[0], p[1], p[2]}), low = std::min({p[0], p[1], p[2]});
        coloured += high > 80 && high - low > 64;
    }
    return !centres.empty() && coloured * 3 >= centres.size() * 2;
}

bool ShowsLevel(const platform::Bitmap& frame, const std::vector<platform::Vec2>& centres) {
    return ShowsLevel(frame.Pixels.data(), frame.Width, frame.Height, centres);
}

std::unique_ptr<platform::Runtime> StartLevelOne() {
    PlayOptions launch;
    launch.menuArtLater = true;
    auto runtime =
        MakeGameRuntime(launch, nullptr, std::make_unique<platform::HeadlessBackend>(), Progress::InMemory);
    std::ostringstream ignored;
    StartLevel(*runtime, 1, ignored);
    return runtime;
}

// Frames drawn until one shows the level; 0 when none did.
int RunToFirstLevelFrame(platform::Runtime& runtime) {
    platform::Bitmap frame;
    std::string error;
    for (int frames = 1; frames <= MaxFrames; ++frames) {
        runtime.Step();
        if (!GameGraphics::Of(runtime)->DrawOffscreen(runtime, frame, error)) return 0;
        if (ShowsLevel(frame, TileCentres(runtime))) return frames;
    }
    return 0;
}

// Starts level 1 each iteration and reports the frames it took to show it.
void StartToFirstLevelFrame(benchmark::State& state) {
    platform::Log::SetMinimumLevel(platform::LogLevel::Error);
    int frames = 0;
    for (auto _ : state) {
        auto runtime = StartLevelOne();
        frames = RunToFirstLevelFrame(*runtime);
        state.PauseTiming();  // the run ends after the figure: its menu art and shut-down are not in it
        runtime.reset();
        state.ResumeTiming();
    }
    if (frames == 0) state.SkipWithError("no frame showed the level");
    state.counters["frames"] = frames;
}

void BM_ColdStartToFirstLevelFrame(benchmark::State& state) {
    StartToFirstLevelFrame(state);
    state.counters["peak MB"] = PeakMegabytes();
}
BENCHMARK(BM_ColdStartToFirstLevelFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

// Later starts in the same process: the clips and fonts are there already.
void BM_WarmStartToFirstLevelFrame(benchmark::State& state) {
    StartToFirstLevelFrame(state);
}
BENCHMARK(BM_WarmStartToFirstLevelFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// The art alone at the reference density, on one thread and on the threads start-up uses.
void BM_PaintGameArt(benchmark::State& state) {
    const unsigned threads = state.range(0) ? unsigned(state.range(0)) : PaintThreads();
    for (auto _ : state) {
        GameArt art(1, threads);
        benchmark::DoNotOptimize(art.Atlas().PageCount());
    }
    state.counters["threads"] = threads;
}
BENCHMARK(BM_PaintGameArt)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);

// Writing a 1080 x 1920 level frame as a PNG: part of the process figure, not of a start.
void BM_WriteScreenshot(benchmark::State& state) {
    platform::Log::SetMinimumLevel(platform::LogLevel::Error);
    auto runtime = StartLevelOne();
    runtime->Step();
    const fs::path file = fs::temp_directory_path() / ("startup_bench_" + std::to_string(getpid()) + ".png");
    std::string error;
    for (auto _ : state)
        if (!WriteScreenshot(*runtime, file.string(), &error)) state.SkipWithError(error.c_str());
    fs::remove(file);
}
BENCHMARK(BM_WriteScreenshot)->Unit(benchmark::kMillisecond)->Iterations(5);

fs::path Program() {
    return fs::read_symlink("/proc/self/exe").parent_path() / "chainfall";
}

// The board's tile centres on a 1080 x 1920 screen: where the launched program's picture is looked at.
std::vector<platform::Vec2> LevelOneCentres() {
    auto runtime = StartLevelOne();
    runtime->Step();
    return TileCentres(*runtime);
}

// Empty when the program ran and exited 0; otherwise how it ended. Its output goes to `out`.
std::string RunProgram(const std::vector<std::string>& args, const fs::path& out) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) return "the program could not be started";
    int status = 0;
    if (waitpid(child, &status, 0) != child) return "the program was lost";
    if (WIFSIGNALED(status)) return "the program was killed by signal " + std::to_string(WTERMSIG(status));
    if (WEXITSTATUS(status) != 0) return "the program exited " + std::to_string(WEXITSTATUS(status));
    return {};
}

// The seconds after its start at which the program says it drew the frame; negative when it did not say.
double FrameSeconds(const fs::path& out) {
    std::ifstream in(out);
    const std::string said = "the frame was drawn ";
    for (std::string line; std::getline(in, line);)
        if (const size_t at = line.find(said); at != std::string::npos)
            return std::atof(line.c_str() + at + said.size());
    return -1;
}

// Arg 0: a first launch (fresh progress, so the art is painted); 1: a later one, which finds
// the painted art in its data folder's cache.
void BM_ProcessStartToFirstLevelFrame(benchmark::State& state) {
    platform::Log::SetMinimumLevel(platform::LogLevel::Error);
    const bool later = state.range(0) == 1;
    const std::vector<platform::Vec2> centres = LevelOneCentres();
    const std::string id = std::to_string(getpid());
    const fs::path shot = fs::temp_directory_path() / ("startup_bench_" + id + ".png");
    const fs::path data = fs::temp_directory_path() / ("startup_bench_data_" + id);
    const fs::path out = fs::temp_directory_path() / ("startup_bench_out_" + id);
    const std::vector<std::string> args = {
        Program().string(), "play",        "--headless",   "--level",     "1",        "--seed", "1",
        "--data-dir",       data.string(), "--screenshot", shot.string(), "--frames", "1"};
    fs::remove_all(data);
    if (const std::string failed = later ? RunProgram(args, out) : ""; !failed.empty())
        state.SkipWithError(failed.c_str());
    bool shown = true;
    double frameSeconds = 0;
    for (auto _ : state) {
        if (!later) {
            state.PauseTiming();
            fs::remove_all(data);
            state.ResumeTiming();
        }
        if (const std::string failed = RunProgram(args, out); !failed.empty()) {
            state.SkipWithError(failed.c_str());
            break;
        }
        state.PauseTiming();
        const double said = FrameSeconds(out);
        shown = shown && said >= 0;
        frameSeconds += said;
        int width = 0, height = 0, channels = 0;
        stbi_uc* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 4);
        shown = shown && pixels && ShowsLevel(pixels, width, height, centres);
        stbi_image_free(pixels);
        state.ResumeTiming();
    }
    if (!shown)
        state.SkipWithError("the program's first frame did not show the level, or it did not say when");
    state.counters["frame s"] = benchmark::Counter(frameSeconds, benchmark::Counter::kAvgIterations);
    fs::remove(shot);
    fs::remove(out);
    fs::remove_all(data);
}
BENCHMARK(BM_ProcessStartToFirstLevelFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
