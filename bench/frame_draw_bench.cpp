// Drawing one frame of a 9 x 9 level in play at 1080 x 1920 with the software renderer (the
// screenshot path; a window's GPU renderer is faster), and the heap allocations a frame makes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <nlohmann/json.hpp>
#include <sstream>

#include "allocation_counter.h"
#include "app/play_session.h"
#include "art/game_graphics.h"
#include "board/level_session.h"
#include "platform/assets/asset_loader.h"
#include "platform/backends/headless/software_renderer.h"
#include "platform/render/scene_drawer.h"
#include "platform/runtime/backend.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/camera.h"
#include "platform/services/log.h"
#include "screens/game_screen.h"

namespace {

using namespace chainfall;

constexpr int Level = 600;

// Nine by nine of random colours, with ice and jelly on a third of the cells.
nlohmann::json NineByNine() {
    nlohmann::json tiles = nlohmann::json::array();
    for (int i = 0; i < 81; ++i) {
        nlohmann::json cell = {{"TileType", "Random"}};
        if (i % 3 == 0) cell["SlotType"] = i % 2 ? "Ice2" : "Jelly";
        tiles.push_back(cell);
    }
    return {{"Width", 9},
            {"Height", 9},
            {"Moves", 30},
            {"Star1Score", 1000},
            {"Star2Score", 2000},
            {"Star3Score", 3000},
            {"Goals", {{{"Type", "CollectSlots"}, {"SlotType", "Ice"}, {"Amount", 20}}}},
            {"AvailableColors", {"Color1", "Color2", "Color3", "Color4", "Color5"}},
            {"Tiles", tiles}};
}

// The level started and played up to open board input.
struct LevelInPlay {
    LevelInPlay() {
        platform::Log::SetMinimumLevel(platform::LogLevel::Error);
        runtime =
            MakeGameRuntime({}, nullptr, std::make_unique<platform::HeadlessBackend>(), Progress::InMemory);
        runtime->Assets().Provide("Levels/" + std::to_string(Level), NineByNine());
        std::ostringstream ignored;
        StartLevel(*runtime, Level, ignored);
        for (int frame = 0; frame < 60 * 30; ++frame) {
            runtime->Step();
            const LevelSession* session = LevelSession::Of(runtime->GetWorld());
            if (GameScreen::Current() && session && !session->Board.TileEntities.empty() &&
                !session->Turn.InputLocked && !session->Turn.DialogOpen)
                break;
        }
        runtime->RunSeconds(1);
        const BoardCells& board = LevelSession::Of(runtime->GetWorld())->Board;
        centre = GameScreen::Current()->boardCamera->WorldToScreen(board.TilePositions[40]);
        std::string error;
        renderer = platform::SoftwareRenderer::Create(1080, 1920, error);
        GameGraphics& graphics = *GameGraphics::Of(*runtime);
        graphics.Upload(*renderer);
        drawer = std::make_unique<platform::SceneDrawer>(*renderer, graphics.Fonts());
    }

    std::unique_ptr<platform::Runtime> runtime;
    std::unique_ptr<platform::SoftwareRenderer> renderer;
    std::unique_ptr<platform::SceneDrawer> drawer;
    platform::Vec2 centre;  // of the middle cell
};

LevelInPlay& Shared() {
    static LevelInPlay level;
    return level;
}

void ReportAllocations(benchmark::State& state, long before) {
    state.counters["allocs/frame"] = benchmark::Counter(double(bench_support::AllocationCount() - before),
                                                        benchmark::Counter::kAvgIterations);
}

void DrawFrames(benchmark::State& state) {
    LevelInPlay& level = Shared();
    level.drawer->Draw(level.runtime->Scenes(), {0, 0, 1080, 1920});  // buffers reach their size
    const long before = bench_support::AllocationCount();
    for (auto _ : state) level.drawer->Draw(level.runtime->Scenes(), {0, 0, 1080, 1920});
    ReportAllocations(state, before);
    state.counters["draw calls"] = level.drawer->DrawCalls();
}

void BM_DrawFrame9x9(benchmark::State& state) {
    DrawFrames(state);
}
BENCHMARK(BM_DrawFrame9x9)->Unit(benchmark::kMillisecond);

// A finger held on the middle tile: the tiles it cannot reach are drawn greyed (tinted).
void BM_DrawFrame9x9FingerDown(benchmark::State& state) {
    LevelInPlay& level = Shared();
    level.runtime->GetInput().Press(level.centre);
    level.runtime->RunSeconds(0.5f);
    DrawFrames(state);
    level.runtime->GetInput().Release();
    level.runtime->RunSeconds(3);
}
BENCHMARK(BM_DrawFrame9x9FingerDown)->Unit(benchmark::kMillisecond);

// The whole frame: the game's update as well as the drawing.
void BM_StepAndDrawFrame9x9(benchmark::State& state) {
    LevelInPlay& level = Shared();
    const long before = bench_support::AllocationCount();
    for (auto _ : state) {
        level.runtime->Step();
        level.drawer->Draw(level.runtime->Scenes(), {0, 0, 1080, 1920});
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_StepAndDrawFrame9x9)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
