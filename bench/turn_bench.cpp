// One whole turn on a 9 x 9 board through the sim runner, as the player makes it: the press on a
// tile, the frames while the finger drags over two more and lifts, and every frame until the board
// is settled, at the fixed 1/60 s frame time. The chain is the first of three found from the top
// (little falls) or from the bottom (nearly every tile of its columns falls). A counting operator
// new reports the heap allocations per turn once the pools have grown. A colour bomb is set
// against the chain turns of its size on the same kind of board: the colour's tiles are gathered
// on a snake, so the bomb and the chain take the same tiles.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "allocation_counter.h"
#include "board/board_data.h"
#include "board/game_trace.h"
#include "board/level_session.h"
#include "pieces/tile.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/game_object.h"
#include "platform/services/log.h"
#include "systems/color_bomb_powerup_resolution_system.h"
#include "systems/powerup_resolution_system.h"
#include "systems/swap_all_tile_system.h"
#include "tools/sim_runner.h"

namespace {

using namespace chainfall;

constexpr int kSize = 9;
// The pools and the tween manager's slots reach the board's peaks within the first few hundred
// turns; the counted turns come after.
constexpr int kWarmUpTurns = 1000;
constexpr int kMaxTurnFrames = 60 * 120;

// A 9 x 9 board of random tiles in four colours, with more moves and a larger goal than any run
// can use up, so every iteration is an ordinary turn.
std::string WriteLevel() {
    nlohmann::json level = {
        {"Width", kSize},
        {"Height", kSize},
        {"Moves", 100000000},
        {"AvailableColors", {"Color1", "Color2", "Color3", "Color4"}},
        {"Goals", {{{"Type", "CollectTiles"}, {"ColorTileType", "Color1"}, {"Amount", 100000000}}}}};
    level["Tiles"] = nlohmann::json::array();
    for (int i = 0; i < kSize * kSize; ++i) level["Tiles"].push_back({{"TileType", "Random"}});
    const auto path =
        std::filesystem::temp_directory_path() / ("chainfall_turn_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    const std::string file = (path / "990.json").string();
    std::ofstream(file) << level.dump();
    return file;
}

SimCommand Command(SimCommand::Kind kind) {
    SimCommand c;
    c.kind = kind;
    if (kind != SimCommand::Kind::Release) c.cells = {{0, 0}};
    return c;
}

// Counts the tiles the game reports destroyed, so that two ways of clearing tiles are compared at
// the same size.
class DestroyedTiles final : public GameTraceListener {
public:
    void OnTileDestroyed(ColorTileType) override { ++count; }
    long count = 0;
};

enum class ChainAt { Top, Bottom };

class TurnPlayer {
public:
    explicit TurnPlayer(const std::string& level) : level(level), runner(Options(level)) {}

    // Once started, the game keeps the record: the file goes. The sim's own record of what the
    // game did is for its dumps, which a benchmark never asks for, and would only grow: the game
    // plays on without a listener.
    bool Start() {
        const bool started = runner.Start(std::cerr) && runner.Settle();
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(level).parent_path(), ignored);
        GameTrace::SetListener(nullptr);
        return started;
    }

    // Three plain tiles of one colour, each a neighbour of the one before, from the board arrays:
    // the first found reading the cells from the top left, or from the bottom right.
    std::optional<std::array<int, 3>> FindChain(ChainAt at = ChainAt::Top) {
        const LevelSession* session = LevelSession::Of(runner.Runtime().GetWorld());
        if (!session) return std::nullopt;
        const BoardCells* board = &session->Board;
        for (int i = 0; i < kSize * kSize; ++i) {
            const int a = at == ChainAt::Top ? i : kSize * kSize - 1 - i;
            for (int b : Neighbours(a))
                if (b != a && SameColour(*board, a, b))
                    for (int c : Neighbours(b))
                        if (c != a && c != b && SameColour(*board, b, c)) return std::array<int, 3>{a, b, c};
        }
        return std::nullopt;
    }

    // The commands are built once: only the game's own allocations are counted.
    void Swipe(const std::array<int, 3>& chain) {
        Touch(press, chain[0]);
        Touch(drag, chain[1]);
        Touch(drag, chain[2]);
    }
    void Release() { Execute(release); }

    // The colour bomb as the powerup bar arms it, on the first plain tile; its system is set up
    // here as the in-level screen sets up the others.
    void ArmColorBomb() {
        platform::World& world = runner.Runtime().GetWorld();
        auto* colorBomb = world.GetSystem<ColorBombPowerupResolutionSystem>();
        if (!colorBomb->Enabled) colorBomb->Initialize();
        PowerupResolutionSystem::Arm(world, PowerupType::ColorBomb);
        Step();
    }
    std::optional<int> FindPlainTile() {
        const LevelSession* session = LevelSession::Of(runner.Runtime().GetWorld());
        if (!session) return std::nullopt;
        for (int cell = 0; cell < kSize * kSize; ++cell)
            if (SameColour(session->Board, cell, cell)) return cell;
        return std::nullopt;
    }
    void Tap(int cell) {
        Touch(press, cell);
        Execute(release);
    }
    bool PlayColorBomb() {
        auto cell = FindPlainTile();
        if (!cell) return false;
        ArmColorBomb();
        Tap(*cell);
        return SettleFrames() >= 0 && Used();
    }
    // The armed tool was applied and put away.
    bool Used() {
        const LevelSession* session = LevelSession::Of(runner.Runtime().GetWorld());
        return session && !session->Powerup.IsArmed();
    }
    void Step() { runner.Runtime().Step(); }
    // Steps frames until the board is quiet; the number of frames, or -1 when it never settles.
    int SettleFrames() {
        for (int frames = 0; frames < kMaxTurnFrames; ++frames) {
            if (runner.IsQuiet()) return frames;
            runner.Runtime().Step();
        }
        return -1;
    }

    // Brings every tile of the board's most common colour onto a snake through the rows from the
    // top left, the way a long chain runs, and returns the snake. A chain along it and a colour bomb
    // on its head then take the same tiles of the same board.
    const std::vector<int>& GatherColour() {
        snake.clear();
        LevelSession* session = LevelSession::Of(runner.Runtime().GetWorld());
        if (!session) return snake;
        platform::EntityManager& m = runner.Runtime().GetWorld().Entities();
        BoardCells& board = session->Board;
        const ColorTileType colour = MostCommonColour(board);
        auto ofColour = [&](int cell) {
            const TileData* data = m.TryGetComponentData<TileData>(board.TileEntities[size_t(cell)]);
            return data && data->Type == colour;
        };
        for (int i = 0; i < kSize * kSize; ++i) {
            const int cell = SnakeCell(i);
            if (!ofColour(cell)) continue;
            const int to = SnakeCell(int(snake.size()));
            if (to != cell) Exchange(board, cell, to);
            snake.push_back(to);
        }
        return snake;
    }
    // A colour bomb never leaves boosters, while every long chain does: the chain cases take them
    // off between turns, so that both clear the same kind of board and no earlier blast joins in.
    void ClearBoosters() {
        LevelSession* session = LevelSession::Of(runner.Runtime().GetWorld());
        if (!session) return;
        platform::EntityManager& m = runner.Runtime().GetWorld().Entities();
        for (size_t cell = 0; cell < session->Board.TileEntities.size(); ++cell) {
            const platform::Entity e = session->Board.TileEntities[cell];
            if (!m.HasComponent<BoosterData>(e)) continue;
            m.RemoveComponent<BoosterData>(e);
            if (Tile* tile = session->Board.TileGos[cell]->GetComponent<Tile>()) tile->RemoveBooster();
        }
    }
    void SwipeAlong(const std::vector<int>& cells) {
        Touch(press, cells.front());
        for (size_t i = 1; i < cells.size(); ++i) Touch(drag, cells[i]);
    }

    bool PlayTurn(ChainAt at = ChainAt::Top) {
        auto chain = FindChain(at);
        if (!chain) return false;
        Swipe(*chain);
        Release();
        return SettleFrames() >= 0;
    }

private:
    ColorTileType MostCommonColour(const BoardCells& board) {
        platform::EntityManager& m = runner.Runtime().GetWorld().Entities();
        std::array<int, 16> counts{};
        for (platform::Entity e : board.TileEntities)
            if (const TileData* data = m.TryGetComponentData<TileData>(e))
                if (size_t(data->Type) < counts.size()) ++counts[size_t(data->Type)];
        return ColorTileType(std::max_element(counts.begin(), counts.end()) - counts.begin());
    }

    static int SnakeCell(int i) {
        const int y = i / kSize, x = i % kSize;
        return (y % 2 ? kSize - 1 - x : x) + y * kSize;
    }

    // Two tiles trade cells at once, as a reshuffle trades them without its animation.
    void Exchange(BoardCells& board, int a, int b) {
        runner.Runtime().GetWorld().GetSystem<SwapAllTileSystem>()->SwapEntity(board.TileEntities, a, b);
        std::swap(board.TileGos[size_t(a)], board.TileGos[size_t(b)]);
        for (int cell : {a, b})
            board.TileGos[size_t(cell)]->GetTransform().SetPosition(board.TilePositions[size_t(cell)]);
    }

    static SimOptions Options(const std::string& level) {
        SimOptions options;
        options.level = level;
        options.seed = 7;
        options.assetsRoot = CHAINFALL_SOURCE_ASSETS;
        return options;
    }

    // The cell's neighbours, padded with the cell itself (which the chain search skips).
    static std::array<int, 8> Neighbours(int cell) {
        std::array<int, 8> out;
        out.fill(cell);
        size_t n = 0;
        const int x = cell % kSize, y = cell / kSize;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if ((dx || dy) && x + dx >= 0 && y + dy >= 0 && x + dx < kSize && y + dy < kSize)
                    out[n++] = x + dx + (y + dy) * kSize;
        return out;
    }

    bool SameColour(const BoardCells& board, int a, int b) {
        platform::EntityManager& m = runner.Runtime().GetWorld().Entities();
        auto plain = [&](int cell) -> const TileData* {
            const platform::Entity e = board.TileEntities[size_t(cell)];
            if (m.HasComponent<BlockerData>(e) || m.HasComponent<BoosterData>(e)) return nullptr;
            return m.TryGetComponentData<TileData>(e);
        };
        const TileData* ta = plain(a);
        const TileData* tb = plain(b);
        return ta && tb && ta->Type == tb->Type;
    }

    void Touch(SimCommand& command, int cell) {
        command.cells[0] = {cell % kSize, cell / kSize};
        Execute(command);
    }

    void Execute(const SimCommand& command) {
        int status = SimOk;
        if (!runner.Execute(command, sink, std::cerr, status)) std::abort();
    }

    std::string level;
    SimRunner runner;
    std::ostringstream sink;
    SimCommand press = Command(SimCommand::Kind::Press);
    SimCommand drag = Command(SimCommand::Kind::Drag);
    SimCommand release = Command(SimCommand::Kind::Release);
    std::vector<int> snake;
};

// From the press to the settled board: the swipe's three frames and its release are the turn's as
// much as the fall is.
void OneTurn(benchmark::State& state, ChainAt at) {
    platform::Log::SetMinimumLevel(platform::LogLevel::Error);
    TurnPlayer player(WriteLevel());
    if (!player.Start()) return state.SkipWithError("the level did not start");
    for (int turn = 0; turn < kWarmUpTurns; ++turn)
        if (!player.PlayTurn(at))
            return state.SkipWithError("a warm-up turn found no chain or did not settle");
    long allocations = 0, frames = 0, unsettled = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto chain = player.FindChain(at);
        if (!chain) return state.SkipWithError("no chain of three on the board");
        const long before = bench_support::AllocationCount();
        state.ResumeTiming();
        player.Swipe(*chain);
        player.Release();
        const int settled = player.SettleFrames();
        allocations += bench_support::AllocationCount() - before;
        frames += settled + 4;
        unsettled += settled < 0;
    }
    if (unsettled) return state.SkipWithError("a turn did not settle");
    const double turns = double(state.iterations());
    state.counters["allocs_per_turn"] = double(allocations) / turns;
    state.counters["frames_per_turn"] = double(frames) / turns;
}

void BM_OneTurnOnANineByNineBoard(benchmark::State& state) {
    OneTurn(state, ChainAt::Top);
}
BENCHMARK(BM_OneTurnOnANineByNineBoard)->Unit(benchmark::kMicrosecond);

// The same turn with the chain at the bottom: the most tiles fall.
void BM_OneTurnWithTheBottomChain(benchmark::State& state) {
    OneTurn(state, ChainAt::Bottom);
}
BENCHMARK(BM_OneTurnWithTheBottomChain)->Unit(benchmark::kMicrosecond);

// One colour bomb on the same board at rest, from the touch on a tile to the settled board: the
// wait before the hit, the hit on every tile of the colour, the fall and the refill. The colour's
// tiles are first gathered on a snake, so the chain case below takes the same tiles.
void BM_ColorBombOnANineByNineBoard(benchmark::State& state) {
    platform::Log::SetMinimumLevel(platform::LogLevel::Error);
    TurnPlayer player(WriteLevel());
    if (!player.Start()) return state.SkipWithError("the level did not start");
    for (int use = 0; use < kWarmUpTurns; ++use) {
        player.GatherColour();
        if (!player.PlayColorBomb()) return state.SkipWithError("a warm-up colour bomb did not settle");
    }
    DestroyedTiles destroyed;
    GameTrace::SetListener(&destroyed);
    long allocations = 0, frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<int>& snake = player.GatherColour();
        if (snake.empty()) return state.SkipWithError("no plain tile on the board");
        player.ArmColorBomb();
        const long before = bench_support::AllocationCount();
        state.ResumeTiming();
        player.Tap(snake.front());
        const int settled = player.SettleFrames();
        state.PauseTiming();
        if (settled < 0 || !player.Used()) return state.SkipWithError("the colour bomb did not settle");
        allocations += bench_support::AllocationCount() - before;
        frames += settled + 2;
        state.ResumeTiming();
    }
    GameTrace::SetListener(nullptr);
    const double uses = double(state.iterations());
    state.counters["allocs_per_use"] = double(allocations) / uses;
    state.counters["frames_per_use"] = double(frames) / uses;
    state.counters["tiles_per_use"] = double(destroyed.count) / uses;
}
BENCHMARK(BM_ColorBombOnANineByNineBoard)->Unit(benchmark::kMicrosecond);

// A chain turn on the gathered tiles, from the release to the settled board. The whole snake, or
// (`asManyAsTheBomb`) a head of it shortened by what the chain's knife has been cutting on
// average, so that the turn destroys as many tiles as the colour bomb takes.
void ChainOnGatheredTiles(benchmark::State& state, bool asManyAsTheBomb) {
    platform::Log::SetMinimumLevel(platform::LogLevel::Error);
    TurnPlayer player(WriteLevel());
    if (!player.Start()) return state.SkipWithError("the level did not start");
    DestroyedTiles destroyed;
    GameTrace::SetListener(&destroyed);
    std::vector<int> chain;
    chain.reserve(kSize * kSize);
    double beyondTheChain = 0;  // running mean of the tiles a turn destroys beyond its chain
    auto gather = [&] {
        player.ClearBoosters();
        const std::vector<int>& snake = player.GatherColour();
        const long all = long(snake.size());
        const long length = asManyAsTheBomb ? std::clamp(all - std::lround(beyondTheChain), 3L, all) : all;
        chain.assign(snake.begin(), snake.begin() + length);
        return chain.size() >= 3;
    };
    auto play = [&] {
        const long before = destroyed.count;
        player.SwipeAlong(chain);
        player.Release();
        const int settled = player.SettleFrames();
        beyondTheChain += (double(destroyed.count - before - long(chain.size())) - beyondTheChain) * 0.05;
        return settled;
    };
    for (int turn = 0; turn < kWarmUpTurns; ++turn) {
        if (!gather()) return state.SkipWithError("a warm-up found no chain of three");
        if (play() < 0) return state.SkipWithError("a warm-up chain did not settle");
    }
    long allocations = 0, frames = 0, chained = 0;
    const long warmUpTiles = destroyed.count;
    for (auto _ : state) {
        state.PauseTiming();
        if (!gather()) return state.SkipWithError("no chain of three on the board");
        chained += long(chain.size());
        const long before = bench_support::AllocationCount();
        state.ResumeTiming();
        const int settled = play();
        state.PauseTiming();
        if (settled < 0) return state.SkipWithError("the turn did not settle");
        allocations += bench_support::AllocationCount() - before;
        frames += settled + long(chain.size()) + 1;
        state.ResumeTiming();
    }
    GameTrace::SetListener(nullptr);
    const double turns = double(state.iterations());
    state.counters["allocs_per_turn"] = double(allocations) / turns;
    state.counters["frames_per_turn"] = double(frames) / turns;
    state.counters["chain_length"] = double(chained) / turns;
    state.counters["tiles_per_turn"] = double(destroyed.count - warmUpTiles) / turns;
}

// The chain as long as the colour bomb's hit: every gathered tile. A chain this long also earns
// a booster and a knife, and the knife cuts more tiles.
void BM_ChainOfAWholeColourOnANineByNineBoard(benchmark::State& state) {
    ChainOnGatheredTiles(state, false);
}
BENCHMARK(BM_ChainOfAWholeColourOnANineByNineBoard)->Unit(benchmark::kMicrosecond);

// The chain turn that destroys as many tiles as the colour bomb, knife included.
void BM_ChainDestroyingAsManyAsAColourBomb(benchmark::State& state) {
    ChainOnGatheredTiles(state, true);
}
BENCHMARK(BM_ChainDestroyingAsManyAsAColourBomb)->Unit(benchmark::kMicrosecond);

// One frame of the same board at rest: what every frame of a turn costs before the turn's own work.
void BM_OneQuietFrame(benchmark::State& state) {
    platform::Log::SetMinimumLevel(platform::LogLevel::Error);
    TurnPlayer player(WriteLevel());
    if (!player.Start()) return state.SkipWithError("the level did not start");
    for (int turn = 0; turn < kWarmUpTurns; ++turn)
        if (!player.PlayTurn()) return state.SkipWithError("a warm-up turn found no chain or did not settle");
    const long before = bench_support::AllocationCount();
    for (auto _ : state) player.Step();
    state.counters["allocs_per_frame"] =
        double(bench_support::AllocationCount() - before) / double(state.iterations());
}
BENCHMARK(BM_OneQuietFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
