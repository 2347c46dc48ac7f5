#pragma once

// A headless board for the move search, the reshuffle and the idle hint: the real pools and
// templates, a board built by LevelCreationSystem from rows written in the test, and the systems
// of a turn's end in their schedule order, switched on as the in-level screen does.
//
// A row is a list of cells separated by spaces: "1".."6" a colour tile (Color1..Color6), a
// trailing "c" puts it on a cage floor (held by a Block blocker), "#" a stone, "o" a hole, "."
// an empty cell, "k" a collectible.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "board/board_data.h"
#include "board/grid.h"
#include "board/level_data.h"
#include "common/board_kit.h"
#include "platform/ecs/world.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "pools/board_pools_setup.h"
#include "pools/particle_pools.h"
#include "pools/tile_pools.h"
#include "systems/board_framing.h"
#include "systems/check_win_condition_system.h"
#include "systems/level_creation_system.h"
#include "systems/match_end_system.h"
#include "systems/player_input_system.h"
#include "systems/possible_move_system.h"
#include "systems/swap_all_tile_system.h"
#include "systems/update_remaining_moves_ui_system.h"

namespace chainfall::testing {

inline nlohmann::json CellJson(const std::string& cell) {
    if (cell == "#") return {{"TileType", "Blocker"}, {"BlockerType", "Stone"}};
    if (cell == "o") return {{"TileType", "Hole"}};
    if (cell == ".") return {{"TileType", "Empty"}};
    if (cell == "k") return {{"TileType", "Collectible"}, {"CollectibleType", "Cake"}};
    nlohmann::json tile = {{"TileType", "Color"}, {"ColorTileType", "Color" + cell.substr(0, 1)}};
    if (cell.size() > 1 && cell[1] == 'c') tile["SlotType"] = "Cage";
    return tile;
}

inline LevelData BoardRecord(const std::vector<std::string>& rows) {
    nlohmann::json tiles = nlohmann::json::array();
    int width = 0;
    for (const std::string& row : rows) {
        std::istringstream cells(row);
        width = 0;
        for (std::string cell; cells >> cell; ++width) tiles.push_back(CellJson(cell));
    }
    const nlohmann::json record = {{"Width", width},
                                   {"Height", int(rows.size())},
                                   {"Moves", 20},
                                   {"Tiles", tiles},
                                   {"Goals", {{{"Type", "CollectScores"}, {"Amount", 5000}}}},
                                   {"AvailableColors", {"Color1", "Color2", "Color3", "Color4"}}};
    return LevelData::FromJson(record, "test board");
}

// The systems of the move search and the reshuffle, switched on as the in-level screen does.
class MoveBoard : public BoardKit {
public:
    explicit MoveBoard(const std::vector<std::string>& rows)
        : BoardKit(Schedule::Chosen),
          levelCreation(Add<LevelCreationSystem>(platform::SystemPass::Simulation, "LevelCreationSystem")),
          moves(Add<UpdateRemainingMovesUiSystem>(platform::SystemPass::Simulation,
                                                  "UpdateRemainingMovesUiSystem")),
          winCheck(Add<CheckWinConditionSystem>(platform::SystemPass::Simulation, "CheckWinConditionSystem")),
          search(Add<PossibleMoveSystem>(platform::SystemPass::Simulation, "PossibleMoveSystem")),
          reshuffle(Add<SwapAllTileSystem>(platform::SystemPass::Simulation, "SwapAllTileSystem")),
          matchEnd(Add<MatchEndSystem>(platform::SystemPass::Simulation, "MatchEndSystem")),
          input(Add<PlayerInputSystem>(platform::SystemPass::Presentation, "PlayerInputSystem")) {
        Build(BoardRecord(rows));
        Enable<UpdateRemainingMovesUiSystem, CheckWinConditionSystem, PossibleMoveSystem, SwapAllTileSystem,
               MatchEndSystem>();
        input.Initialize();
        rt.Step();
    }

    // ---- cells ----
    int Index(int x, int y) { return CellIndex(x, y, Cells().Width); }
    int CellCount() { return int(Cells().TileEntities.size()); }
    platform::Entity EntityAt(int idx) { return Cells().TileEntities[size_t(idx)]; }
    platform::GameObject* VisualAt(int idx) { return Cells().TileGos[size_t(idx)]; }

    // ---- requests and time ----
    // What the end of a settle asks for; the search runs in the next frame.
    void RequestSearch() {
        world.Entities().CreateEntity(CheckPossibleMoveTag{});
        rt.Step();
    }

    // ---- touches at cell centres, one frame each ----
    void Press(int idx) {
        rt.GetInput().Press(camera.WorldToScreen(Cells().TilePositions[size_t(idx)]));
        rt.Step();
    }

    platform::Runtime& runtime = rt;
    LevelCreationSystem& levelCreation;
    UpdateRemainingMovesUiSystem& moves;
    CheckWinConditionSystem& winCheck;
    PossibleMoveSystem& search;
    SwapAllTileSystem& reshuffle;
    MatchEndSystem& matchEnd;
    PlayerInputSystem& input;
};

}  // namespace chainfall::testing
