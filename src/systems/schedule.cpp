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
#include "systems/tutorial_system.h"
#include "systems/update_remaining_moves_ui_system.h"
#include "systems/update_score_system.h"

namespace chainfall {

// The order is a set of constraints, not an accident of listing:
//   Tutorial before LevelCreation (the tutorial reads the CreateLevelEvent that creation destroys);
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
//  7  TutorialSystem                         CreateLevelEvent
//  8  LevelCreationSystem                    CreateLevelEvent
//  9  UpdateRemainingMovesUiSystem           MatchHappenedEvent
// 10  CheckWinConditionSystem                GravityFinishedEvent
// 11  PossibleMoveSystem                     MatchEndEvent or CheckPossibleMoveTag
// 12  SwapAllTileSystem                      SwapTileEvent
// 13  MatchEndSystem                         MatchEndEvent
// 14  UpdateScoreSystem                      TileDestroyedEvent
// 15  CollectBlockersGoalTrackingSystem      BlockerDestroyedEvent
// 16  CollectCollectiblesGoalTrackingSystem  CollectibleCollectedEvent
// 17  CollectSlotsGoalTrackingSystem         SlotDestroyedEvent
// 18  CollectTilesGoalTrackingSystem         TileDestroyedEvent
//     (end of simulation: the jobs' recorded changes are played back)
//     presentation pass
// 19  AnimateGravitySystem                   ApplyGravityData, FillEmptySlotsData, GravityTag,
//                                            or CheckGravityTag
// 20  PlayerInputSystem                      every frame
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
    world.AddSystem<TutorialSystem>(simulation, "TutorialSystem");                                                // 7
    world.AddSystem<LevelCreationSystem>(simulation, "LevelCreationSystem");                                      // 8
    world.AddSystem<UpdateRemainingMovesUiSystem>(simulation, "UpdateRemainingMovesUiSystem");                    // 9
    world.AddSystem<CheckWinConditionSystem>(simulation, "CheckWinConditionSystem");                              // 10
    world.AddSystem<PossibleMoveSystem>(simulation, "PossibleMoveSystem");                                        // 11
    world.AddSystem<SwapAllTileSystem>(simulation, "SwapAllTileSystem");                                          // 12
    world.AddSystem<MatchEndSystem>(simulation, "MatchEndSystem");                                                // 13
    world.AddSystem<UpdateScoreSystem>(simulation, "UpdateScoreSystem");                                          // 14
    world.AddSystem<CollectBlockersGoalTrackingSystem>(simulation, "CollectBlockersGoalTrackingSystem");          // 15
    world.AddSystem<CollectCollectiblesGoalTrackingSystem>(simulation, "CollectCollectiblesGoalTrackingSystem");  // 16
    world.AddSystem<CollectSlotsGoalTrackingSystem>(simulation, "CollectSlotsGoalTrackingSystem");                // 17
    world.AddSystem<CollectTilesGoalTrackingSystem>(simulation, "CollectTilesGoalTrackingSystem");                // 18

    world.AddSystem<AnimateGravitySystem>(presentation, "AnimateGravitySystem");                                  // 19
    world.AddSystem<PlayerInputSystem>(presentation, "PlayerInputSystem");                                        // 20
    // clang-format on
}

}  // namespace chainfall
