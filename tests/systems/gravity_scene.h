#pragma once

// A headless in-level board with the real schedule, for the settle tests: boards are drawn as
// rows of cells, one character per cell:
//   1..6 colour tile   . empty   # hole   S stone   W wood   C cake (collectible)
//   j    Color1 tile on a jelly floor (covered and held by its jelly)
// New tiles of the refill are Color6 (the only colour drawn), so they show as 6.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "board/board_data.h"
#include "board/level_data.h"
#include "common/board_kit.h"
#include "common/trace_recorder.h"
#include "platform/ecs/world.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "pools/board_pools_setup.h"
#include "pools/particle_pools.h"
#include "pools/tile_pools.h"
#include "systems/animate_gravity_system.h"
#include "systems/board_framing.h"
#include "systems/check_win_condition_system.h"
#include "systems/fill_empty_slots_system.h"
#include "systems/gravity_system.h"
#include "systems/level_creation_system.h"
#include "systems/match_end_system.h"
#include "systems/player_input_system.h"
#include "systems/schedule.h"
#include "systems/update_remaining_moves_ui_system.h"

namespace chainfall::testing {

inline LevelTileData CellOf(char c) {
    LevelTileData cell;
    if (c == '.') {
        cell.TileType = TileType::Empty;
    } else if (c == '#') {
        cell.TileType = TileType::Hole;
    } else if (c == 'S' || c == 'W') {
        cell.TileType = TileType::Blocker;
        cell.BlockerType = c == 'S' ? BlockerType::Stone : BlockerType::Wood;
    } else if (c == 'C') {
        cell.TileType = TileType::Collectible;
        cell.CollectibleType = CollectibleType::Cake;
    } else if (c == 'j') {
        cell.SlotType = SlotType::Jelly;  // on a Color1 tile
    } else if (c >= '1' && c <= '6') {
        cell.ColorTileType = ColorTileType(c - '1');
    } else {
        throw std::invalid_argument(std::string("unknown cell '") + c + "'");
    }
    return cell;
}

// A level record drawn as rows (all of the same length).
inline LevelData BoardRecord(const std::vector<std::string>& rows, int moves = 20,
                             std::vector<LevelGoalData> goals = {}) {
    LevelData record;
    record.Name = "1";
    record.Height = int(rows.size());
    record.Width = int(rows.front().size());
    record.Moves = moves;
    record.Goals = std::move(goals);
    record.AvailableColors = {ColorTileType::Color6};
    for (const std::string& row : rows)
        for (char c : row) record.Tiles.push_back(CellOf(c));
    return record;
}

inline LevelData FixtureLevel(const std::string& name) {
    const std::string path = std::string(CHAINFALL_TEST_FIXTURES) + "/gravity/" + name;
    std::ifstream file(path);
    if (!file) throw std::runtime_error("missing fixture " + path);
    return LevelData::FromJson(nlohmann::json::parse(file), path);
}

using TraceLog = TraceRecorder;

// The board systems the settle needs, switched on as the in-level screen does, with the board
// built from `record`. A record without goals gets one no board reaches, so the end of a settle
// never finds the level won.
class GravityScene : public BoardKit {
public:
    explicit GravityScene(LevelData record) {
        if (record.Goals.empty()) record.Goals = {UnreachableGoal()};
        Build(record);
        Input().Initialize();
        System<FillEmptySlotsSystem>().Initialize();
        System<CheckWinConditionSystem>().Initialize();
        Enable<GravitySystem, AnimateGravitySystem, UpdateRemainingMovesUiSystem, MatchEndSystem>();
        world.SetRunObserver([this](const platform::SystemBase& s) {
            ran.push_back({rt.FrameCount(), s.Name()});
        });
    }

    BoardCells& Board() { return Cells(); }

    // The board drawn with the legend above ('?' for anything else).
    std::vector<std::string> Map() {
        auto& entities = Entities();
        std::vector<std::string> rows;
        for (int y = 0; y < Board().Height; ++y) {
            std::string row;
            for (int x = 0; x < Board().Width; ++x) row += CellChar(entities, At(x, y));
            rows.push_back(row);
        }
        return rows;
    }

    // The frames (by runtime frame count) in which `system` ran.
    std::vector<long> Runs(const std::string& system) const {
        std::vector<long> frames;
        for (const auto& [frame, name] : ran)
            if (name == system) frames.push_back(frame);
        return frames;
    }

    std::vector<std::pair<long, std::string>> ran;  // (frame, system) of every system run, in order

private:
    static char CellChar(platform::EntityManager& entities, platform::Entity e) {
        if (!entities.Exists(e)) return '.';
        if (entities.HasComponent<HoleSlotData>(e)) return '#';
        if (entities.HasComponent<CollectibleData>(e)) return 'C';
        if (const TileData* tile = entities.TryGetComponentData<TileData>(e))
            return tile->VinesType == VinesCageType::Jelly ? 'j' : char('1' + int(tile->Type));
        if (const BlockerData* blocker = entities.TryGetComponentData<BlockerData>(e))
            return blocker->Type == BlockerType::Wood ? 'W' : 'S';
        return '?';
    }
};

}  // namespace chainfall::testing
