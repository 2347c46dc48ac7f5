// From start to the first drawn frame of level 1: the runtime, the art painted for a
// 1080 x 1920 screen, the game set up, the level started and one frame drawn by the software
// renderer. Also the process's peak memory (which includes the benchmark's own).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>
#include <sstream>

#include "app/play_session.h"
#include "art/game_graphics.h"
#include "platform/runtime/backend.h"
#include "platform/runtime/runtime.h"
#include "platform/services/log.h"

namespace {

using namespace chainfall;

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;  // kilobytes on Linux
}

void FirstFrame() {
    auto runtime =
        MakeGameRuntime({}, nullptr, std::make_unique<platform::HeadlessBackend>(), Progress::InMemory);
    std::ostringstream ignored;
    StartLevel(*runtime, 1, ignored);
    runtime->Step();
    platform::Bitmap frame;
    std::string error;
    GameGraphics::Of(*runtime)->DrawOffscreen(*runtime, frame, error);
    benchmark::DoNotOptimize(frame.Pixels.data());
}

void BM_StartToFirstFrame(benchmark::State& state) {
    platform::Log::SetMinimumLevel(platform::LogLevel::Error);
    for (auto _ : state) FirstFrame();
    state.counters["peak MB"] = PeakMegabytes();
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// The art alone, the largest part of it.
void BM_PaintGameArt(benchmark::State& state) {
    for (auto _ : state) {
        GameArt art(1);
        benchmark::DoNotOptimize(art.Atlas().PageCount());
    }
}
BENCHMARK(BM_PaintGameArt)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
