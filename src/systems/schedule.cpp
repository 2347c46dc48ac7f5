#include "systems/schedule.h"

#include "platform/ecs/world.h"
#include "systems/animate_gravity_system.h"
#include "systems/block_convert_system.h"
#include "systems/booster_creation_system.h"
#include "systems/booster_resolution_system.h"
#include "systems/check_win_condition_system.h"
#include "systems/collect_blockers_goal_tracking_system.h"
#include "systems/collect_collectibles_goal_tracking_system.h"
#include "systems/collect_slots_goal_tracking_system.h"
#include "systems/collect_tiles_goal_tracking_system.h"
#include "systems/collectible_landing_system.h"
#include "systems/fill_empty_slots_system.h"
#include "systems/gravity_system.h"
#include "systems/level_creation_system.h"
#include "systems/match_end_system.h"
#include "systems/player_input_system.h"
#include "systems/possible_move_system.h"
#include "systems/swap_all_tile_system.h"
#include "systems/update_remaining_moves_ui_system.h"
#include "systems/update_score_system.h"

namespace chainfall {

// The order is a set of constraints, not an accident of listing:
//   CollectibleLanding before Gravity (a collectible that left the board is closed over in the
//   same frame);
//   Gravity before FillEmptySlots before BoosterCreation before BoosterResolution;
//   UpdateRemainingMovesUi before CheckWinCondition (a move is counted before the level is judged);
//   CheckWinCondition before PossibleMove before SwapAllTile before MatchEnd (the move search sees
//   a MatchEndEvent before MatchEnd destroys it);
//   CheckWinCondition, UpdateRemainingMovesUi and UpdateScore before the four goal trackers
//   (the score counts a TileDestroyedEvent before the tile goal destroys it);
//   the simulation pass before the presentation pass (input's events wait for the next frame).
// Systems the constraints leave free are in alphabetical order.
//
//  #  simulation pass                        runs when there is
//  1  BlockConvertSystem                     a floor with BlockSlotData
//  2  CollectibleLandingSystem               LandedTag
//  3  GravitySystem                          ApplyGravityData
//  4  FillEmptySlotsSystem                   FillEmptySlotsData
//  5  BoosterCreationSystem                  AddBoosterData on a tile
//  6  BoosterResolutionSystem                every frame
//  7  LevelCreationSystem                    CreateLevelEvent
//  8  UpdateRemainingMovesUiSystem           MatchHappenedEvent
//  9  CheckWinConditionSystem                GravityFinishedEvent
// 10  PossibleMoveSystem                     MatchEndEvent or CheckPossibleMoveTag
// 11  SwapAllTileSystem                      SwapTileEvent
// 12  MatchEndSystem                         MatchEndEvent
// 13  UpdateScoreSystem                      TileDestroyedEvent
// 14  CollectBlockersGoalTrackingSystem      BlockerDestroyedEvent
// 15  CollectCollectiblesGoalTrackingSystem  CollectibleCollectedEvent
// 16  CollectSlotsGoalTrackingSystem         SlotDestroyedEvent
// 17  CollectTilesGoalTrackingSystem         TileDestroyedEvent
//     (end of simulation: the jobs' recorded changes are played back)
//     presentation pass
// 18  AnimateGravitySystem                   ApplyGravityData, FillEmptySlotsData, GravityTag,
//                                            or CheckGravityTag
// 19  PlayerInputSystem                      every frame
void AddBoardSystems(platform::World& world) {
    using platform::SystemPass;
    constexpr SystemPass simulation = SystemPass::Simulation;
    constexpr SystemPass presentation = SystemPass::Presentation;

    // clang-format off
    world.AddSystem<BlockConvertSystem>(simulation, "BlockConvertSystem");                                        // 1
    world.AddSystem<CollectibleLandingSystem>(simulation, "CollectibleLandingSystem");                            // 2
    world.AddSystem<GravitySystem>(simulation, "GravitySystem");                                                  // 3
    world.AddSystem<FillEmptySlotsSystem>(simulation, "FillEmptySlotsSystem");                                    // 4
    world.AddSystem<BoosterCreationSystem>(simulation, "BoosterCreationSystem");                                  // 5
    world.AddSystem<BoosterResolutionSystem>(simulation, "BoosterResolutionSystem");                              // 6
    world.AddSystem<LevelCreationSystem>(simulation, "LevelCreationSystem");                                      // 7
    world.AddSystem<UpdateRemainingMovesUiSystem>(simulation, "UpdateRemainingMovesUiSystem");                    // 8
    world.AddSystem<CheckWinConditionSystem>(simulation, "CheckWinConditionSystem");                              // 9
    world.AddSystem<PossibleMoveSystem>(simulation, "PossibleMoveSystem");                                        // 10
    world.AddSystem<SwapAllTileSystem>(simulation, "SwapAllTileSystem");                                          // 11
    world.AddSystem<MatchEndSystem>(simulation, "MatchEndSystem");                                                // 12
    world.AddSystem<UpdateScoreSystem>(simulation, "UpdateScoreSystem");                                          // 13
    world.AddSystem<CollectBlockersGoalTrackingSystem>(simulation, "CollectBlockersGoalTrackingSystem");          // 14
    world.AddSystem<CollectCollectiblesGoalTrackingSystem>(simulation, "CollectCollectiblesGoalTrackingSystem");  // 15
    world.AddSystem<CollectSlotsGoalTrackingSystem>(simulation, "CollectSlotsGoalTrackingSystem");                // 16
    world.AddSystem<CollectTilesGoalTrackingSystem>(simulation, "CollectTilesGoalTrackingSystem");                // 17

    world.AddSystem<AnimateGravitySystem>(presentation, "AnimateGravitySystem");                                  // 18
    world.AddSystem<PlayerInputSystem>(presentation, "PlayerInputSystem");                                        // 19
    // clang-format on
}

}  // namespace chainfall
