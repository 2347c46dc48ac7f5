#pragma once

// A headless board with the real schedule for the powerup tests, its systems initialized and
// switched on as the in-level screen does (all but the possible-move search, so a fixture board
// is never reshuffled). Boards are drawn as rows, one character per cell:
//   1..6 colour tile   # hole   s Stone   S Stone2   w Wood   k Cake
//   v Color1 under vines   c Color1 in a cage   i Color1 on Ice   I Color1 on Ice2
// The refill draws only Color6, so new tiles show as 6. The goals count Color1 tiles, Ice and
// Stone, far more than any test destroys.

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "art/game_graphics.h"
#include "board/board_data.h"
#include "board/game_configuration.h"
#include "board/level_data.h"
#include "common/board_kit.h"
#include "common/trace_recorder.h"
#include "pieces/tile.h"
#include "platform/scene/camera.h"
#include "systems/animate_gravity_system.h"
#include "systems/bomb_powerup_resolution_system.h"
#include "systems/booster_creation_system.h"
#include "systems/booster_resolution_system.h"
#include "systems/check_win_condition_system.h"
#include "systems/collect_blockers_goal_tracking_system.h"
#include "systems/collect_collectibles_goal_tracking_system.h"
#include "systems/collect_slots_goal_tracking_system.h"
#include "systems/collect_tiles_goal_tracking_system.h"
#include "systems/color_bomb_powerup_resolution_system.h"
#include "systems/crusher_powerup_resolution_system.h"
#include "systems/fill_empty_slots_system.h"
#include "systems/gravity_system.h"
#include "systems/match_end_system.h"
#include "systems/powerup_resolution_system.h"
#include "systems/swap_powerup_resolution_system.h"
#include "systems/tile_utils.h"
#include "systems/update_remaining_moves_ui_system.h"
#include "systems/update_score_system.h"

namespace chainfall::testing {

inline LevelTileData PowerupCell(char c) {
    LevelTileData cell;
    const std::map<char, SlotType> covered = {
        {'v', SlotType::Vines}, {'c', SlotType::Cage}, {'i', SlotType::Ice}, {'I', SlotType::Ice2}};
    const std::map<char, BlockerType> blockers = {
        {'s', BlockerType::Stone}, {'S', BlockerType::Stone2}, {'w', BlockerType::Wood}};
    if (c == '#') {
        cell.TileType = TileType::Hole;
    } else if (c == 'k') {
        cell.TileType = TileType::Collectible;
    } else if (blockers.count(c)) {
        cell.TileType = TileType::Blocker;
        cell.BlockerType = blockers.at(c);
    } else if (covered.count(c)) {
        cell.SlotType = covered.at(c);
    } else if (c >= '1' && c <= '6') {
        cell.ColorTileType = ColorTileType(c - '1');
    } else {
        throw std::invalid_argument(std::string("unknown cell '") + c + "'");
    }
    return cell;
}

inline LevelGoalData Goal(GoalType type) {
    LevelGoalData goal;
    goal.Type = type;
    goal.ColorTileType = ColorTileType::Color1;
    goal.SlotType = SlotType::Ice;
    goal.BlockerType = BlockerType::Stone;
    goal.Amount = 100;
    return goal;
}

inline LevelData PowerupRecord(const std::vector<std::string>& rows) {
    LevelData record;
    record.Name = "1";
    record.Height = int(rows.size());
    record.Width = int(rows.front().size());
    record.Moves = 20;
    record.Goals = {UnreachableGoal(), Goal(GoalType::CollectTiles), Goal(GoalType::CollectSlots),
                    Goal(GoalType::CollectBlockers)};
    record.AvailableColors = {ColorTileType::Color6};
    for (const std::string& row : rows)
        for (char c : row) record.Tiles.push_back(PowerupCell(c));
    return record;
}

class PowerupScene : public BoardKit {
public:
    static constexpr int kTileGoal = 1, kIceGoal = 2, kStoneGoal = 3;

    // With artDensity above 0 the board is drawn with the painted art at that density.
    explicit PowerupScene(const std::vector<std::string>& rows, float artDensity = 0) {
        if (artDensity > 0) GameGraphics::Install(rt, artDensity);
        Build(PowerupRecord(rows));
        GameConfiguration config;
        config.NumTilesNeededForRegularBooster = config.NumTilesNeededForCrossBooster =
            config.NumTilesNeededForStarBooster = 100;
        Input().Initialize();
        System<FillEmptySlotsSystem>().Initialize();
        System<BoosterCreationSystem>().Initialize(config);
        System<BoosterResolutionSystem>().Initialize();
        System<UpdateScoreSystem>().Initialize(config);
        System<CheckWinConditionSystem>().Initialize();
        System<CollectTilesGoalTrackingSystem>().Initialize();
        System<CollectSlotsGoalTrackingSystem>().Initialize();
        System<CollectBlockersGoalTrackingSystem>().Initialize();
        System<CollectCollectiblesGoalTrackingSystem>().Initialize();
        System<CrusherPowerupResolutionSystem>().Initialize();
        System<BombPowerupResolutionSystem>().Initialize();
        System<SwapPowerupResolutionSystem>().Initialize();
        System<ColorBombPowerupResolutionSystem>().Initialize();
        Enable<GravitySystem, AnimateGravitySystem, UpdateRemainingMovesUiSystem, MatchEndSystem>();
        rt.Step();
        for (int y = 0; y < Cells().Height; ++y)
            for (int x = 0; x < Cells().Width; ++x) start.push_back(At(x, y));
    }

    PowerupState& Powerup() { return Session().Powerup; }
    BoosterResolutionSystem& Resolution() { return System<BoosterResolutionSystem>(); }
    int GoalLeft(int goal) { return Session().Goals.Entries().at(size_t(goal)).Goal.Amount(); }

    // Arms a tool as the bar does; its system takes the request in the next frame.
    void Arm(PowerupType tool) {
        PowerupResolutionSystem::Arm(world, tool);
        rt.Step();
    }
    void Tap(int x, int y) {
        Press(x, y);
        Release();
    }
    // Arms, touches and waits until the board is quiet again.
    void Use(PowerupType tool, int x, int y) {
        Arm(tool);
        Tap(x, y);
        ASSERT_TRUE(Settle()) << "the board never came to rest";
    }
    platform::Entity MakeBooster(int x, int y, BoosterType type) {
        TileUtils::AddBoosterToTile(*VisualAt(x, y), type, Entities());
        return At(x, y);
    }
    // The cells, as the board stood when it was built, whose entity is gone.
    CellList Destroyed() {
        CellList gone;
        for (size_t i = 0; i < start.size(); ++i)
            if (!start[i].IsNull() && !Entities().Exists(start[i]))
                gone.emplace_back(int(i) % Cells().Width, int(i) / Cells().Width);
        return gone;
    }
    platform::Entity StartEntity(int x, int y) { return start[size_t(Index(x, y))]; }

    TraceRecorder trace;
    std::vector<platform::Entity> start;
};

}  // namespace chainfall::testing
