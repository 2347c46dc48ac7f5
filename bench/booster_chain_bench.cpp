// A chain of three Star boosters on a 9 x 9 board, from the press to the settled board: the
// first Star's blast hands on to the second, which fires after the fall, then the third. Wall
// time per run (headless frames at a fixed 1/60 s) and heap allocations per run. The sound
// catalogue is loaded and its clips made before the clock starts, as the in-level screen's music
// loads them when the level opens: a player pays for the chain, not for the clips.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string_view>

#include "allocation_counter.h"
#include "audio/sound_configs.h"
#include "board/board_data.h"
#include "board/game_configuration.h"
#include "board/game_trace.h"
#include "board/level_data.h"
#include "board/level_session.h"
#include "platform/ecs/world.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/camera.h"
#include "platform/services/log.h"
#include "platform/tween/tween_manager.h"
#include "pools/board_pools_setup.h"
#include "pools/particle_pools.h"
#include "pools/tile_pools.h"
#include "systems/animate_gravity_system.h"
#include "systems/board_framing.h"
#include "systems/booster_creation_system.h"
#include "systems/booster_resolution_system.h"
#include "systems/fill_empty_slots_system.h"
#include "systems/gravity_system.h"
#include "systems/level_creation_system.h"
#include "systems/player_input_system.h"
#include "systems/schedule.h"
#include "systems/tile_utils.h"
#include "systems/turn_settled.h"
#include "systems/update_remaining_moves_ui_system.h"

namespace chainfall {
namespace {

// Each pass builds a fresh Level with the clock stopped, swipes across the three Stars and steps
// the headless runtime until Quiet holds or the frame limit is reached. The LevelSession is the
// state they share: the constructor fills it, Touch finds its cells through its board, and Quiet
// reads its turn flags. The allocation count is read on both sides of the swipe and the settling,
// while a trace listener counts booster sounds across all passes. The totals become averages per
// run at the end.
constexpr int kSize = 9;
constexpr int kRow = 4;
constexpr int kFirstStar = 3;  // Stars on (3, 4), (4, 4), (5, 4)

// All 81 cells are added as random first, and three of them are then overwritten by index, so the
// second loop relies on the first having filled Tiles.
LevelData Board() {
    LevelData record;
    record.Name = "1";
    record.Width = record.Height = kSize;
    record.Moves = 20;
    record.AvailableColors = {ColorTileType::Color1, ColorTileType::Color2, ColorTileType::Color3,
                              ColorTileType::Color4};
    for (int i = 0; i < kSize * kSize; ++i) {
        LevelTileData cell;
        cell.TileType = TileType::Random;
        record.Tiles.push_back(cell);
    }
    for (int x = kFirstStar; x < kFirstStar + 3; ++x) {
        // Cells lie row by row, so x + kRow * kSize gives 39, 40 and 41, the middle of the board.
        // All three take the same colour so that one swipe can run through them.
        LevelTileData& star = record.Tiles[size_t(x + kRow * kSize)];
        star.TileType = TileType::Color;
        star.ColorTileType = ColorTileType::Color1;
    }
    // A goal the chain never meets, so the settled board is not judged won.
    LevelGoalData unreachable;
    unreachable.Type = GoalType::CollectScores;
    unreachable.Amount = 1000000;
    record.Goals = {unreachable};
    return record;
}

// Takes the "Booster" sound as the sign of a firing; other sounds add nothing.
class FiringCounter final : public GameTraceListener {
public:
    void OnSound(std::string_view name) override { fired += name == "Booster" ? 1 : 0; }
    long fired = 0;
};

// The board systems as the in-level screen switches them on.
struct Level {
    // The order matters: systems are added before GetSystem looks them up, the pools get the
    // record before the level is created from it, and the Stars go on last, when there are tiles
    // to carry them.
    Level()
        : world(rt.GetWorld()),
          camera(CreateBoardCamera(rt.CurrentScene())),
          pools(CreateTilePools(rt.CurrentScene())),
          particles(CreateParticlePools(rt.CurrentScene())) {
        AddBoardSystems(world);
        const LevelData record = Board();
        pools.Initialize(record);
        particles.Initialize();
        session = &LevelSession::Start(world, record);
        session->Scene = {&pools, &particles, &camera};
        // Takes the pools' randomized colours, so it has to follow pools.Initialize(record).
        session->Goals.Initialize(record.Goals, pools.RandomizedColors());
        board = &session->Board;
        input = world.GetSystem<PlayerInputSystem>();
        LevelCreationSystem* creation = world.GetSystem<LevelCreationSystem>();
        creation->Initialize();
        creation->CreateLevel(record);
        input->Initialize();
        world.GetSystem<FillEmptySlotsSystem>()->Initialize();
        GameConfiguration config;
        // The benchmark's own swipe covers three tiles, below even the lowest of these thresholds.
        config.NumTilesNeededForRegularBooster = 5;
        config.NumTilesNeededForCrossBooster = 6;
        config.NumTilesNeededForStarBooster = 8;
        world.GetSystem<BoosterCreationSystem>()->Initialize(config);
        world.GetSystem<BoosterResolutionSystem>()->Initialize();
        world.GetSystem<GravitySystem>()->Enabled = true;
        world.GetSystem<AnimateGravitySystem>()->Enabled = true;
        world.GetSystem<UpdateRemainingMovesUiSystem>()->Enabled = true;
        SoundConfigs::Instance();
        rt.Step();
        // TileGos is dereferenced directly, so cells 39 to 41 must hold tiles by now.
        for (int x = kFirstStar; x < kFirstStar + 3; ++x)
            TileUtils::AddBoosterToTile(*board->TileGos[size_t(x + kRow * kSize)], BoosterType::Star,
                                        world.Entities());
    }

    // Turns a cell of the Stars' row into a screen position and gives each touch a frame of its
    // own, so the game meets the finger on one cell after another.
    void Touch(int x, bool down) {
        const platform::Vec2 at = camera.WorldToScreen(board->TilePositions[size_t(x + kRow * kSize)]);
        if (down)
            rt.GetInput().Press(at);
        else
            rt.GetInput().MoveTo(at);
        rt.Step();
    }
    // A press, two moves and a release, each followed by one Step, make four frames; the benchmark
    // adds that 4 to Settle's count, so the two must change together.
    void SwipeStars() {
        Touch(kFirstStar, true);
        Touch(kFirstStar + 1, false);
        Touch(kFirstStar + 2, false);
        rt.GetInput().Release();
        rt.Step();
    }
    // The conditions must hold together, because in a chain one kind of work can end while the
    // next is still waiting, as the second Star waits for the fall. A single active tween is
    // enough to keep this false.
    bool Quiet() {
        auto& e = world.Entities();
        return !e.Any<ApplyGravityData>() && !e.Any<FillEmptySlotsData>() && !e.Any<GravityTag>() &&
               !e.Any<CheckGravityTag>() && !e.Any<PendingBoosterData>() && !e.Any<BoosterData>() &&
               IsTurnSettled(world) && !session->Turn.IsBoosting && !session->Turn.InputLocked &&
               rt.Tweens().ActiveCount() == 0;
    }
    // Frames run until the board is at rest (at most 20 s of game time).
    int Settle() {
        int frames = 0;
        // Quiet is tested before each step, so a board already at rest returns 0. The limit is 20
        // * 60 = 1200 frames, and a return of 1200 does not tell whether the board settled on the
        // last one.
        while (!Quiet() && frames < 20 * 60) {
            rt.Step();
            ++frames;
        }
        return frames;
    }

    // Must stay the first member: the references below are bound from it, and members are
    // initialised in the order they are declared.
    platform::Runtime rt{std::make_unique<platform::HeadlessBackend>(), {}};
    platform::World& world;
    platform::Camera& camera;
    TilePools& pools;
    ParticlePools& particles;
    // Set in the constructor body; board points into *session and is valid only as long as the
    // session is.
    LevelSession* session = nullptr;
    BoardCells* board = nullptr;
    PlayerInputSystem* input = nullptr;
};

void BM_ThreeStarChainToSettledBoard(benchmark::State& state) {
    platform::Log::SetMinimumLevel(platform::LogLevel::Warning);
    // Google Benchmark may call this function more than once while it chooses an iteration count;
    // as locals, the totals start from zero and match state.iterations() of their own call.
    long allocated = 0;
    long frames = 0;
    long unsettled = 0;
    FiringCounter firings;
    GameTrace::SetListener(&firings);
    for (auto _ : state) {
        state.PauseTiming();
        auto level = std::make_unique<Level>();
        // Read after the Level is built, so its set-up allocations stay out of the figure.
        const long before = bench_support::AllocationCount();
        state.ResumeTiming();

        level->SwipeStars();
        const int settleFrames = level->Settle();

        state.PauseTiming();
        allocated += bench_support::AllocationCount() - before;
        frames += settleFrames + 4;
        // Asks again because Settle's frame count alone cannot show that it gave up.
        unsettled += level->Quiet() ? 0 : 1;
        // Destroyed while the clock is stopped; left to the end of the scope, the teardown would
        // be timed.
        level.reset();
        state.ResumeTiming();
    }
    // The listener is a local of this function, so it is unhooked before it goes out of scope.
    GameTrace::SetListener(nullptr);
    const double runs = double(state.iterations());
    state.counters["boosters_fired_per_run"] = double(firings.fired) / runs;
    state.counters["allocs_per_run"] = double(allocated) / runs;
    state.counters["frames_per_run"] = double(frames) / runs;
    // A plain total, not an average: above 0, at least one run reached the frame limit without
    // coming to rest.
    state.counters["unsettled_runs"] = double(unsettled);
}
BENCHMARK(BM_ThreeStarChainToSettledBoard)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace chainfall

BENCHMARK_MAIN();
