// Drawing frames of a 9 x 9 level in play at 1080 x 1920 with the software renderer (the
// screenshot path, and the renderer of a platform without a GPU), and the heap allocations a
// frame makes. Frames are recorded once as the game drew them, one after another, and replayed
// in that order, so every benchmark draws the same real sequence: the board at rest (hint and
// idle loops running), a finger held down, and a whole turn (the selection line growing, tiles
// bursting into particles, new tiles falling).
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <vector>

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
constexpr int Width = 1080, Height = 1920;
constexpr int Row = 4;  // the row the turn swipes along, all of one colour

// Nine by nine of random colours, with ice and jelly on a third of the cells, and one row of a
// single colour to swipe.
nlohmann::json NineByNine() {
    nlohmann::json tiles = nlohmann::json::array();
    for (int i = 0; i < 81; ++i) {
        nlohmann::json cell = {{"TileType", "Random"}};
        if (i / 9 == Row) cell = {{"TileType", "Color"}, {"ColorTileType", "Color1"}};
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

// One frame's drawing kept as it was asked for, to be drawn again into the real renderer.
// Textures go straight to the real renderer.
class FrameTape final : public platform::Renderer {
public:
    explicit FrameTape(platform::Renderer& target) : target(target) {}

    int CreateTexture(int width, int height, const uint8_t* rgba) override {
        return target.CreateTexture(width, height, rgba);
    }
    bool UpdateTexture(int texture, const uint8_t* rgba) override {
        return target.UpdateTexture(texture, rgba);
    }
    void DestroyTexture(int texture) override { target.DestroyTexture(texture); }
    void Clear(platform::Color color) override { steps.push_back({Step::Clear, color, {}, {}, {}, 0}); }
    bool DrawTriangles(std::span<const platform::Vertex> vertices, std::span<const int> indices,
                       int texture) override {
        steps.push_back({Step::Draw,
                         {},
                         {},
                         {vertices.begin(), vertices.end()},
                         {indices.begin(), indices.end()},
                         texture});
        return true;
    }
    void Present() override {}
    platform::Bitmap ReadPixels() override { return {}; }
    platform::PixelSize OutputSize() const override { return target.OutputSize(); }
    bool OpaqueSpritesCoverExactly() const override { return target.OpaqueSpritesCoverExactly(); }

    void Replay() const {
        for (const Step& step : steps) {
            switch (step.What) {
                case Step::Clear:
                    target.Clear(step.Fill);
                    break;
                case Step::Clip:
                    while (target.CurrentClip()) target.PopClip();
                    if (step.Area) target.PushClip(*step.Area);
                    break;
                case Step::Draw:
                    target.DrawTriangles(step.Vertices, step.Indices, step.Texture);
                    break;
            }
        }
        while (target.CurrentClip()) target.PopClip();
        target.Present();
    }

protected:
    void ApplyClip(std::optional<platform::PixelRect> clip) override {
        steps.push_back({Step::Clip, {}, clip, {}, {}, 0});
    }

private:
    struct Step {
        enum Kind { Clear, Clip, Draw } What;
        platform::Color Fill;
        std::optional<platform::PixelRect> Area;
        std::vector<platform::Vertex> Vertices;
        std::vector<int> Indices;
        int Texture;
    };
    platform::Renderer& target;
    std::vector<Step> steps;
};

// The level started and played up to open board input.
struct LevelInPlay {
    LevelInPlay() {
        platform::Log::SetMinimumLevel(platform::LogLevel::Error);
        runtime =
            MakeGameRuntime({}, nullptr, std::make_unique<platform::HeadlessBackend>(), Progress::InMemory);
        runtime->Assets().Provide("Levels/" + std::to_string(Level), NineByNine());
        std::ostringstream ignored;
        StartLevel(*runtime, Level, ignored);
        for (int frame = 0; frame < 60 * 30 && !Ready(); ++frame) runtime->Step();
        runtime->RunSeconds(1);
        std::string error;
        renderer = platform::SoftwareRenderer::Create(Width, Height, error);
        GameGraphics& graphics = *GameGraphics::Of(*runtime);
        graphics.Upload(*renderer);
        drawer = std::make_unique<platform::SceneDrawer>(*renderer, graphics.Fonts());
    }

    bool Ready() const {
        const LevelSession* session = LevelSession::Of(runtime->GetWorld());
        return GameScreen::Current() && session && !session->Board.TileEntities.empty() &&
               !session->Turn.InputLocked && !session->Turn.DialogOpen;
    }

    platform::Vec2 Cell(int column, int row) const {
        const BoardCells& board = LevelSession::Of(runtime->GetWorld())->Board;
        return GameScreen::Current()->boardCamera->WorldToScreen(
            board.TilePositions[size_t(row * 9 + column)]);
    }

    // Steps the game one frame and keeps what it draws.
    void RecordFrame(std::vector<std::unique_ptr<FrameTape>>& frames) {
        runtime->Step();
        frames.push_back(std::make_unique<FrameTape>(*renderer));
        platform::SceneDrawer(*frames.back(), GameGraphics::Of(*runtime)->Fonts())
            .Draw(runtime->Scenes(), {0, 0, Width, Height});
    }

    std::unique_ptr<platform::Runtime> runtime;
    std::unique_ptr<platform::SoftwareRenderer> renderer;
    std::unique_ptr<platform::SceneDrawer> drawer;
};

// What the renderer chooses for itself, from the processor.
int DefaultThreads() {
    static const int count = [] {
        std::string error;
        return platform::SoftwareRenderer::Create(1, 1, error)->DrawThreads();
    }();
    return count;
}

LevelInPlay& Shared() {
    static LevelInPlay level;
    return level;
}

// Two seconds of the board at rest.
const std::vector<std::unique_ptr<FrameTape>>& AtRest() {
    static const auto frames = [] {
        std::vector<std::unique_ptr<FrameTape>> kept;
        for (int i = 0; i < 120; ++i) Shared().RecordFrame(kept);
        return kept;
    }();
    return frames;
}

// Half a second of a finger held on the middle tile: the tiles it cannot reach are greyed.
const std::vector<std::unique_ptr<FrameTape>>& FingerDown() {
    static const auto frames = [] {
        LevelInPlay& level = Shared();
        std::vector<std::unique_ptr<FrameTape>> kept;
        level.runtime->GetInput().Press(level.Cell(4, 2));
        for (int i = 0; i < 30; ++i) level.RecordFrame(kept);
        level.runtime->GetInput().Release();
        level.runtime->RunSeconds(3);
        return kept;
    }();
    return frames;
}

// A swipe along the one-colour row, a cell every three frames, then every frame until the board
// takes input again.
const std::vector<std::unique_ptr<FrameTape>>& Turn() {
    static const auto frames = [] {
        LevelInPlay& level = Shared();
        std::vector<std::unique_ptr<FrameTape>> kept;
        platform::Input& input = level.runtime->GetInput();
        input.Press(level.Cell(0, Row));
        for (int column = 0; column < 9; ++column) {
            input.MoveTo(level.Cell(column, Row));
            for (int i = 0; i < 3; ++i) level.RecordFrame(kept);
        }
        input.Release();
        for (int i = 0; i < 60 * 10 && (i < 2 || !level.Ready()); ++i) level.RecordFrame(kept);
        return kept;
    }();
    return frames;
}

void Report(benchmark::State& state, long allocations, uint64_t pixels, size_t frames) {
    state.counters["allocs/frame"] = benchmark::Counter(
        double(bench_support::AllocationCount() - allocations), benchmark::Counter::kAvgIterations);
    state.counters["screens/frame"] =
        benchmark::Counter(double(pixels) / double(Width * Height), benchmark::Counter::kAvgIterations);
    state.counters["frames"] = double(frames);
}

// Replays the frames in order, back and forth, so each frame follows its neighbour as in play.
// With `whole`, every frame is drawn in full, as a screenshot or a first frame is.
// `threads` 0 leaves the renderer's own choice.
void Replay(benchmark::State& state, const std::vector<std::unique_ptr<FrameTape>>& frames, bool whole,
            int threads = 0) {
    platform::SoftwareRenderer& renderer = *Shared().renderer;
    renderer.SetDrawThreads(threads > 0 ? threads : DefaultThreads());
    for (const auto& frame : frames) frame->Replay();  // buffers reach their size
    size_t at = 0;
    int step = 1;
    const long allocations = bench_support::AllocationCount();
    const uint64_t pixels = renderer.PixelsDrawn();
    for (auto _ : state) {
        if (whole) renderer.ForgetShownFrame();
        frames[at]->Replay();
        if (frames.size() > 1 && (at + size_t(step) >= frames.size() || (step < 0 && at == 0))) step = -step;
        at = size_t(int(at) + step);
    }
    Report(state, allocations, renderer.PixelsDrawn() - pixels, frames.size());
}

void BM_DrawFrame9x9AtRest(benchmark::State& state) {
    Replay(state, AtRest(), false);
}
BENCHMARK(BM_DrawFrame9x9AtRest)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawFrame9x9FingerDown(benchmark::State& state) {
    Replay(state, FingerDown(), false);
}
BENCHMARK(BM_DrawFrame9x9FingerDown)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawFrame9x9DuringATurn(benchmark::State& state) {
    Replay(state, Turn(), false);
}
BENCHMARK(BM_DrawFrame9x9DuringATurn)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawFrame9x9DuringATurnOnOneThread(benchmark::State& state) {
    Replay(state, Turn(), false, 1);
}
BENCHMARK(BM_DrawFrame9x9DuringATurnOnOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawFrame9x9WholeAtRest(benchmark::State& state) {
    Replay(state, AtRest(), true);
}
BENCHMARK(BM_DrawFrame9x9WholeAtRest)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawFrame9x9WholeDuringATurn(benchmark::State& state) {
    Replay(state, Turn(), true);
}
BENCHMARK(BM_DrawFrame9x9WholeDuringATurn)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawFrame9x9WholeDuringATurnOnOneThread(benchmark::State& state) {
    Replay(state, Turn(), true, 1);
}
BENCHMARK(BM_DrawFrame9x9WholeDuringATurnOnOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole frame: the game's update as well as the drawing.
void BM_StepAndDrawFrame9x9(benchmark::State& state) {
    LevelInPlay& level = Shared();
    const long allocations = bench_support::AllocationCount();
    const uint64_t pixels = level.renderer->PixelsDrawn();
    for (auto _ : state) {
        level.runtime->Step();
        level.drawer->Draw(level.runtime->Scenes(), {0, 0, Width, Height});
        level.renderer->Present();
    }
    Report(state, allocations, level.renderer->PixelsDrawn() - pixels, 0);
}
BENCHMARK(BM_StepAndDrawFrame9x9)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
