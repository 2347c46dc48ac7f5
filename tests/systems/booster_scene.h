#pragma once

// A headless board with the real schedule and pools for the booster and knife tests. Boards are
// drawn as rows, one character per cell:
//   1..6 colour tile   # hole   s Stone   S Stone2   v Color1 tile under vines
// The refill draws only Color6, so new tiles show as 6. Touches land on cell centres through the
// board camera, one frame each, as a player's would.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/board_data.h"
#include "board/game_configuration.h"
#include "board/game_state.h"
#include "board/game_trace.h"
#include "board/grid.h"
#include "board/level_data.h"
#include "pieces/tile.h"
#include "platform/ecs/world.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "pools/board_pools_setup.h"
#include "pools/object_pool.h"
#include "pools/particle_pools.h"
#include "pools/tile_pools.h"
#include "systems/animate_gravity_system.h"
#include "systems/board_framing.h"
#include "systems/booster_creation_system.h"
#include "systems/booster_resolution_system.h"
#include "systems/fill_empty_slots_system.h"
#include "systems/gravity_system.h"
#include "systems/level_creation_system.h"
#include "systems/match_end_system.h"
#include "systems/player_input_system.h"
#include "systems/schedule.h"
#include "systems/tile_utils.h"
#include "systems/update_remaining_moves_ui_system.h"

namespace chainfall::testing {

using Cells = std::vector<std::pair<int, int>>;

inline LevelTileData BoosterCell(char c) {
    LevelTileData cell;
    if (c == '#') {
        cell.TileType = TileType::Hole;
    } else if (c == 's' || c == 'S') {
        cell.TileType = TileType::Blocker;
        cell.BlockerType = c == 's' ? BlockerType::Stone : BlockerType::Stone2;
    } else if (c == 'v') {
        cell.SlotType = SlotType::Vines;
    } else if (c >= '1' && c <= '6') {
        cell.ColorTileType = ColorTileType(c - '1');
    } else {
        throw std::invalid_argument(std::string("unknown cell '") + c + "'");
    }
    return cell;
}

inline LevelData BoosterRecord(const std::vector<std::string>& rows) {
    LevelData record;
    record.Name = "1";
    record.Height = int(rows.size());
    record.Width = int(rows.front().size());
    record.Moves = 20;
    record.AvailableColors = {ColorTileType::Color6};
    for (const std::string& row : rows)
        for (char c : row) record.Tiles.push_back(BoosterCell(c));
    return record;
}

inline GameConfiguration Thresholds(int regular, int cross, int star) {
    GameConfiguration config;
    config.NumTilesNeededForRegularBooster = regular;
    config.NumTilesNeededForCrossBooster = cross;
    config.NumTilesNeededForStarBooster = star;
    return config;
}

// Chains that never earn a booster, for tests about other things.
inline GameConfiguration NoNewBoosters() {
    return Thresholds(100, 100, 100);
}

class SoundLog final : public GameTraceListener {
public:
    SoundLog() { GameTrace::SetListener(this); }
    ~SoundLog() override { GameTrace::SetListener(nullptr); }
    SoundLog(const SoundLog&) = delete;
    SoundLog& operator=(const SoundLog&) = delete;

    void OnSound(std::string_view name) override { sounds.emplace_back(name); }
    void OnTileDestroyed(ColorTileType type) override { tiles.push_back(type); }
    void OnBlockerDestroyed(BlockerType type) override { blockers.push_back(type); }
    int Count(const std::string& name) const { return int(std::count(sounds.begin(), sounds.end(), name)); }

    std::vector<std::string> sounds;
    std::vector<ColorTileType> tiles;
    std::vector<BlockerType> blockers;
};

class BoosterScene {
public:
    explicit BoosterScene(const std::vector<std::string>& rows,
                          const GameConfiguration& config = Thresholds(5, 6, 8))
        : world(rt.GetWorld()),
          camera(CreateBoardCamera(rt.CurrentScene())),
          pools(CreateTilePools(rt.CurrentScene())),
          particles(CreateParticlePools(rt.CurrentScene())) {
        AddBoardSystems(world);
        GameState::Reset();
        const LevelData record = BoosterRecord(rows);
        pools.Initialize(record);
        particles.Initialize();
        Board().Initialize(pools, &camera);
        Board().CreateLevel(record);
        Moves().Initialize(record.Moves);
        Input().Initialize(&particles);
        System<FillEmptySlotsSystem>().Initialize(pools);
        Creation().Initialize(config);
        Resolution().Initialize(&particles);
        for (platform::SystemBase* s : std::initializer_list<platform::SystemBase*>{
                 &System<GravitySystem>(), &System<AnimateGravitySystem>(), &Moves(),
                 &System<MatchEndSystem>()})
            s->Enabled = true;
        rt.Step();
    }

    template <class S>
    S& System() {
        S* s = world.GetSystem<S>();
        if (!s) throw std::logic_error("system missing from the schedule");
        return *s;
    }
    LevelCreationSystem& Board() { return System<LevelCreationSystem>(); }
    PlayerInputSystem& Input() { return System<PlayerInputSystem>(); }
    UpdateRemainingMovesUiSystem& Moves() { return System<UpdateRemainingMovesUiSystem>(); }
    BoosterCreationSystem& Creation() { return System<BoosterCreationSystem>(); }
    BoosterResolutionSystem& Resolution() { return System<BoosterResolutionSystem>(); }
    platform::EntityManager& Entities() { return world.Entities(); }

    // ---- cells ----
    int Index(int x, int y) { return CellIndex(x, y, Board().Width); }
    platform::Entity At(int x, int y) { return Board().TileEntities[size_t(Index(x, y))]; }
    platform::GameObject* VisualAt(int x, int y) { return Board().TileGos[size_t(Index(x, y))]; }
    Tile& TileAt(int x, int y) { return *VisualAt(x, y)->GetComponent<Tile>(); }
    template <class C>
    bool Has(int x, int y) {
        return Entities().HasComponent<C>(At(x, y));
    }
    template <class C>
    size_t Count() {
        return Entities().Count<C>();
    }
    // The booster kind shown by the cell's tile, Normal when it shows none.
    BoosterType Shown(int x, int y) {
        const Tile& tile = TileAt(x, y);
        if (!tile.HasBooster()) return BoosterType::Normal;
        const bool h = tile.horizontalArrows->ActiveSelf(), v = tile.verticalArrows->ActiveSelf();
        const bool dl = tile.diagonalLeftArrows->ActiveSelf(), dr = tile.diagonalRightArrows->ActiveSelf();
        if (h && v && dl && dr) return BoosterType::Star;
        if (h && v) return BoosterType::Cross;
        if (h) return BoosterType::Horizontal;
        if (v) return BoosterType::Vertical;
        return dl ? BoosterType::DiagonalLeft : BoosterType::DiagonalRight;
    }
    // Makes the cell's tile a booster, as the award sequence does.
    platform::Entity MakeBooster(int x, int y, BoosterType type) {
        TileUtils::AddBoosterToTile(*VisualAt(x, y), type, Entities());
        return At(x, y);
    }
    // The cells showing a booster marker, real or previewed.
    Cells Markers() {
        Cells cells;
        for (int y = 0; y < Board().Height; ++y)
            for (int x = 0; x < Board().Width; ++x)
                if (VisualAt(x, y) && VisualAt(x, y)->GetComponent<Tile>() && TileAt(x, y).HasBooster())
                    cells.emplace_back(x, y);
        return cells;
    }
    int ActiveBlastEffects() {
        int count = 0;
        for (const auto& child : particles.BoosterEffectPool()->Object().Children())
            count += child->ActiveSelf() ? 1 : 0;
        return count;
    }

    // ---- touches, one frame each ----
    platform::Vec2 ScreenPoint(int x, int y) {
        return camera.WorldToScreen(Board().TilePositions[size_t(Index(x, y))]);
    }
    void Press(int x, int y) {
        rt.GetInput().Press(ScreenPoint(x, y));
        rt.Step();
    }
    void DragTo(int x, int y) {
        rt.GetInput().MoveTo(ScreenPoint(x, y));
        rt.Step();
    }
    void Release() {
        rt.GetInput().Release();
        rt.Step();
    }
    void Swipe(const Cells& cells) {
        Press(cells.front().first, cells.front().second);
        for (size_t i = 1; i < cells.size(); ++i) DragTo(cells[i].first, cells[i].second);
        Release();
    }

    // ---- time ----
    // Runs frames until nothing is settling, falling, firing, cutting or due, at most `seconds`.
    bool Settle(float seconds = 20) {
        for (int frame = 0; frame < int(seconds * 60); ++frame) {
            rt.Step();
            if (Quiet()) return true;
        }
        return false;
    }
    bool Quiet() {
        auto& e = Entities();
        return !e.Any<ApplyGravityData>() && !e.Any<FillEmptySlotsData>() && !e.Any<GravityTag>() &&
               !e.Any<CheckGravityTag>() && !e.Any<PendingBoosterData>() && !GameState::IsBoosting &&
               !GameState::IsKnifeCutting && !Input().IsInputLocked() && rt.Tweens().ActiveCount() == 0;
    }
    void RunSeconds(float seconds) { rt.RunSeconds(seconds); }

    platform::Runtime rt{std::make_unique<platform::HeadlessBackend>(), {}};
    platform::World& world;
    platform::Camera& camera;
    TilePools& pools;
    ParticlePools& particles;
    SoundLog trace;
};

}  // namespace chainfall::testing
