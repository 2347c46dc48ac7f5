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
#include "board/grid.h"
#include "board/level_data.h"
#include "common/board_kit.h"
#include "common/trace_recorder.h"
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

using Cells = CellList;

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
    record.Goals = {UnreachableGoal()};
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

using SoundLog = TraceRecorder;

// The schedule as the in-level screen switches it on for boosters: gravity, refill, moves,
// booster creation and firing, with the board built from the rows.
class BoosterScene : public BoardKit {
public:
    explicit BoosterScene(const std::vector<std::string>& rows,
                          const GameConfiguration& config = Thresholds(5, 6, 8)) {
        Build(BoosterRecord(rows));
        Input().Initialize();
        System<FillEmptySlotsSystem>().Initialize();
        Creation().Initialize(config);
        Resolution().Initialize();
        Enable<GravitySystem, AnimateGravitySystem, UpdateRemainingMovesUiSystem, MatchEndSystem>();
        rt.Step();
    }

    BoardCells& Board() { return Cells(); }
    BoosterCreationSystem& Creation() { return System<BoosterCreationSystem>(); }
    BoosterResolutionSystem& Resolution() { return System<BoosterResolutionSystem>(); }

    // ---- cells ----
    Tile& TileAt(int x, int y) { return *VisualAt(x, y)->GetComponent<Tile>(); }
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
    CellList Markers() {
        CellList cells;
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

    SoundLog trace;
};

}  // namespace chainfall::testing
