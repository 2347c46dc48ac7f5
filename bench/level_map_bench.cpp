// One frame of the level map while a finger drags it: the game's update (input, the scroll
// area, the current level's breathing, the avatar) and the drawing of the map's hundred
// buttons, path and scenery, with the software renderer (the screenshot path; a window's GPU
// renderer is faster) at the window's 540 x 960 and at 1080 x 1920.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "allocation_counter.h"
#include "app/play_session.h"
#include "art/game_graphics.h"
#include "platform/backends/headless/software_renderer.h"
#include "platform/input/input.h"
#include "platform/prefs/preferences.h"
#include "platform/render/scene_drawer.h"
#include "platform/runtime/backend.h"
#include "platform/runtime/runtime.h"
#include "platform/services/log.h"
#include "popups/game_manager.h"
#include "progress/join_game_helper.h"
#include "screens/level_screen.h"
#include "widgets/level_map_widget.h"

namespace {

using namespace chainfall;

// The map of a player on level 57, its popups closed, a finger down in the middle of the screen.
struct MapOnScreen {
    MapOnScreen(int width, int height) {
        platform::Log::SetMinimumLevel(platform::LogLevel::Error);
        runtime = MakeGameRuntime(
            {}, nullptr,
            std::make_unique<platform::HeadlessBackend>(platform::Vec2{float(width), float(height)}),
            Progress::InMemory);
        // Level 57 need not exist: its start popup, or the alert, is closed before measuring.
        platform::Log::SetSink([](platform::LogLevel, std::string_view) {});
        runtime->Prefs().SetInt(PrefKeys::NextLevel, 57);
        runtime->Prefs().SetInt(PrefKeys::LastSelectedLevel, 56);
        JoinGameHelper::StartMap(0);
        GameManager::Instance()->OnLoadScene("Level");
        runtime->RunSeconds(5);
        GameManager::Instance()->CloseAllDialog();
        runtime->RunSeconds(1);
        std::string error;
        renderer = platform::SoftwareRenderer::Create(width, height, error);
        GameGraphics& graphics = *GameGraphics::Of(*runtime);
        graphics.Upload(*renderer);
        drawer = std::make_unique<platform::SceneDrawer>(*renderer, graphics.Fonts());
        viewport = {0, 0, width, height};
        middle = {float(width) / 2, float(height) / 2};
        runtime->GetInput().Press(middle);
        runtime->Step();
    }

    // The finger sweeps up and down by a screen's height, 40 pixels a frame.
    void ScrollFrame() {
        offset += direction * 40;
        if (offset > middle.y * 0.9f || offset < -middle.y * 0.9f) direction = -direction;
        runtime->GetInput().MoveTo({middle.x, middle.y + offset});
        runtime->Step();
        drawer->Draw(runtime->Scenes(), viewport);
    }

    std::unique_ptr<platform::Runtime> runtime;
    std::unique_ptr<platform::SoftwareRenderer> renderer;
    std::unique_ptr<platform::SceneDrawer> drawer;
    platform::PixelRect viewport;
    platform::Vec2 middle;
    float offset = 0, direction = 1;
};

float Offset() {
    const LevelScreen* screen = LevelScreen::Current();
    return screen && screen->levelMap ? screen->levelMap->ScrollOffset() : 0;
}

void ScrollFrames(benchmark::State& state, int width, int height) {
    MapOnScreen map(width, height);
    const float before = Offset();
    for (int i = 0; i < 60; ++i) map.ScrollFrame();  // buffers reach their size
    if (Offset() == before) state.SkipWithError("the map does not scroll");
    const long allocations = bench_support::AllocationCount();
    for (auto _ : state) map.ScrollFrame();
    state.counters["allocs/frame"] = benchmark::Counter(
        double(bench_support::AllocationCount() - allocations), benchmark::Counter::kAvgIterations);
    state.counters["draw calls"] = map.drawer->DrawCalls();
}

void BM_LevelMapScrollFrame540x960(benchmark::State& state) {
    ScrollFrames(state, 540, 960);
}
BENCHMARK(BM_LevelMapScrollFrame540x960)->Unit(benchmark::kMillisecond);

void BM_LevelMapScrollFrame1080x1920(benchmark::State& state) {
    ScrollFrames(state, 1080, 1920);
}
BENCHMARK(BM_LevelMapScrollFrame1080x1920)->Unit(benchmark::kMillisecond);

// The update alone: what a GPU window adds its own drawing to.
void BM_LevelMapScrollUpdate(benchmark::State& state) {
    MapOnScreen map(540, 960);
    for (auto _ : state) {
        map.offset += map.direction * 40;
        if (map.offset > 430 || map.offset < -430) map.direction = -map.direction;
        map.runtime->GetInput().MoveTo({map.middle.x, map.middle.y + map.offset});
        map.runtime->Step();
    }
}
BENCHMARK(BM_LevelMapScrollUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
