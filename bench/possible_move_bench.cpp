// How long the possible-move search takes after a turn, and whether it allocates. Boards are
// built straight in a world with the components the search reads; a counting operator new
// reports the allocations per search.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "allocation_counter.h"
#include "board/board_data.h"
#include "board/grid.h"
#include "board/level_data.h"
#include "board/level_session.h"
#include "platform/ecs/world.h"
#include "platform/runtime/engine.h"
#include "platform/services/log.h"
#include "platform/tween/tween_manager.h"
#include "systems/possible_move_system.h"

namespace {

using namespace chainfall;
using platform::Entity;

// Four colours in 2 x 2 blocks: no two tiles of a colour touch, even diagonally.
ColorTileType StuckColour(int x, int y) {
    return ColorTileType((x % 2) + 2 * (y % 2));
}

class BenchBoard {
public:
    BenchBoard(int width, int height, bool withMove)
        : session(LevelSession::Start(world, LevelData{})),
          board(session.Board),
          search(
              world.AddSystem<PossibleMoveSystem>(platform::SystemPass::Simulation, "PossibleMoveSystem")) {
        engine.world = &world;
        engine.tweens = &tweens;
        platform::Engine::SetCurrent(&engine);
        platform::Log::SetMinimumLevel(platform::LogLevel::Warning);
        board.Width = width;
        board.Height = height;
        auto& entities = world.Entities();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                board.TileEntities.push_back(
                    entities.CreateEntity(TileData{StuckColour(x, y)}, TilePosition{x, y}));
        // A stone and a hole, as most boards have; the move sits in the last row, so the search
        // reads nearly the whole board before it finds it.
        entities.AddComponentData(board.TileEntities[size_t(CellIndex(1, 1, width))],
                                  BlockerData{BlockerType::Stone});
        entities.RemoveComponent<TileData>(board.TileEntities[size_t(CellIndex(2, 2, width))]);
        entities.AddComponentData(board.TileEntities[size_t(CellIndex(2, 2, width))], HoleSlotData{});
        if (withMove)
            for (int x = width - 3; x < width; ++x)
                entities.SetComponentData(board.TileEntities[size_t(CellIndex(x, height - 1, width))],
                                          TileData{ColorTileType::Color5});
    }
    ~BenchBoard() {
        LevelSession::End(world);
        platform::Engine::SetCurrent(nullptr);
    }

    // One search as a turn's end asks for it; the frame loop then trims the tween list and the
    // end of the simulation pass empties the command buffer.
    void Search() {
        search.FindPossibleMove();
        tweens.Update(0);
        world.EndSimulationCommandBuffer().Clear();
    }

    platform::World world;
    platform::TweenManager tweens;
    platform::Engine engine;
    LevelSession& session;
    BoardCells& board;
    PossibleMoveSystem& search;
};

void RunSearch(benchmark::State& state, int width, int height, bool withMove) {
    BenchBoard bench(width, height, withMove);
    for (int warm = 0; warm < 8; ++warm) bench.Search();
    const long before = bench_support::AllocationCount();
    for (auto _ : state) {
        bench.Search();
        benchmark::DoNotOptimize(bench.session.Turn.SwapCount);
    }
    const long made = bench_support::AllocationCount() - before;
    state.counters["allocs_per_call"] = benchmark::Counter(double(made), benchmark::Counter::kAvgIterations);
    state.counters["cells"] = width * height;
    state.SetLabel(bench.session.SuggestIndexes.empty() ? "no move" : "move found");
}

void BM_Search9x9WithMove(benchmark::State& state) {
    RunSearch(state, 9, 9, true);
}
void BM_Search9x9NoMove(benchmark::State& state) {
    RunSearch(state, 9, 9, false);
}
void BM_Search30x30NoMove(benchmark::State& state) {
    RunSearch(state, 30, 30, false);
}

BENCHMARK(BM_Search9x9WithMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Search9x9NoMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Search30x30NoMove)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
