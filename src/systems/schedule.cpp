#include "systems/schedule.h"

#include "platform/ecs/world.h"
#include "systems/animate_gravity_system.h"
#include "systems/block_convert_system.h"
#include "systems/bomb_powerup_resolution_system.h"
#include "systems/booster_creation_system.h"
#include "systems/booster_resolution_system.h"
#include "systems/check_win_condition_system.h"
#include "systems/collect_blockers_goal_tracking_system.h"
#include "systems/collect_collectibles_goal_tracking_system.h"
#include "systems/collect_slots_goal_tracking_system.h"
#include "systems/collect_tiles_goal_tracking_system.h"
#include "systems/collectible_landing_system.h"
#include "systems/color_bomb_powerup_resolution_system.h"
#include "systems/crusher_powerup_resolution_system.h"
#include "systems/fill_empty_slots_system.h"
#include "systems/gravity_system.h"
#include "systems/level_creation_system.h"
#include "systems/match_end_system.h"
#include "systems/player_input_system.h"
#include "systems/possible_move_system.h"
#include "systems/swap_all_tile_system.h"
#include "systems/swap_powerup_resolution_system.h"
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
//  2  BombPowerupResolutionSystem            every frame
//  3  CollectibleLandingSystem               LandedTag
//  4  ColorBombPowerupResolutionSystem       every frame
//  5  CrusherPowerupResolutionSystem         every frame
//  6  GravitySystem                          ApplyGravityData
//  7  FillEmptySlotsSystem                   FillEmptySlotsData
//  8  BoosterCreationSystem                  AddBoosterData on a tile
//  9  BoosterResolutionSystem                every frame
// 10  SwapPowerupResolutionSystem            every frame
// 11  TutorialSystem                         CreateLevelEvent
// 12  LevelCreationSystem                    CreateLevelEvent
// 13  UpdateRemainingMovesUiSystem           MatchHappenedEvent
// 14  CheckWinConditionSystem                GravityFinishedEvent
// 15  PossibleMoveSystem                     MatchEndEvent or CheckPossibleMoveTag
// 16  SwapAllTileSystem                      SwapTileEvent
// 17  MatchEndSystem                         MatchEndEvent
// 18  UpdateScoreSystem                      TileDestroyedEvent
// 19  CollectBlockersGoalTrackingSystem      BlockerDestroyedEvent
// 20  CollectCollectiblesGoalTrackingSystem  CollectibleCollectedEvent
// 21  CollectSlotsGoalTrackingSystem         SlotDestroyedEvent
// 22  CollectTilesGoalTrackingSystem         TileDestroyedEvent
//     (end of simulation: the jobs' recorded changes are played back)
//     presentation pass
// 23  AnimateGravitySystem                   ApplyGravityData, FillEmptySlotsData, GravityTag,
//                                            or CheckGravityTag
// 24  PlayerInputSystem                      every frame

void AddBoardSystems(platform::World& world) {
    using platform::SystemPass;
    constexpr SystemPass simulation = SystemPass::Simulation;
    constexpr SystemPass presentation = SystemPass::Presentation;

    // clang-format off
    world.AddSystem<BlockConvertSystem>(simulation, "BlockConvertSystem");                                        // 1
    world.AddSystem<BombPowerupResolutionSystem>(simulation, "BombPowerupResolutionSystem");                      // 2
    world.AddSystem<CollectibleLandingSystem>(simulation, "CollectibleLandingSystem");                            // 3
    world.AddSystem<ColorBombPowerupResolutionSystem>(simulation, "ColorBombPowerupResolutionSystem");            // 4
    world.AddSystem<CrusherPowerupResolutionSystem>(simulation, "CrusherPowerupResolutionSystem");                // 5
    world.AddSystem<GravitySystem>(simulation, "GravitySystem");                                                  // 6
    world.AddSystem<FillEmptySlotsSystem>(simulation, "FillEmptySlotsSystem");                                    // 7
    world.AddSystem<BoosterCreationSystem>(simulation, "BoosterCreationSystem");                                  // 8
    world.AddSystem<BoosterResolutionSystem>(simulation, "BoosterResolutionSystem");                              // 9
    world.AddSystem<SwapPowerupResolutionSystem>(simulation, "SwapPowerupResolutionSystem");                      // 10
    world.AddSystem<TutorialSystem>(simulation, "TutorialSystem");                                                // 11
    world.AddSystem<LevelCreationSystem>(simulation, "LevelCreationSystem");                                      // 12
    world.AddSystem<UpdateRemainingMovesUiSystem>(simulation, "UpdateRemainingMovesUiSystem");                    // 13
    world.AddSystem<CheckWinConditionSystem>(simulation, "CheckWinConditionSystem");                              // 14
    world.AddSystem<PossibleMoveSystem>(simulation, "PossibleMoveSystem");                                        // 15
    world.AddSystem<SwapAllTileSystem>(simulation, "SwapAllTileSystem");                                          // 16
    world.AddSystem<MatchEndSystem>(simulation, "MatchEndSystem");                                                // 17
    world.AddSystem<UpdateScoreSystem>(simulation, "UpdateScoreSystem");                                          // 18
    world.AddSystem<CollectBlockersGoalTrackingSystem>(simulation, "CollectBlockersGoalTrackingSystem");          // 19
    world.AddSystem<CollectCollectiblesGoalTrackingSystem>(simulation, "CollectCollectiblesGoalTrackingSystem");  // 20
    world.AddSystem<CollectSlotsGoalTrackingSystem>(simulation, "CollectSlotsGoalTrackingSystem");                // 21
    world.AddSystem<CollectTilesGoalTrackingSystem>(simulation, "CollectTilesGoalTrackingSystem");                // 22

    world.AddSystem<AnimateGravitySystem>(presentation, "AnimateGravitySystem");                                  // 23
    world.AddSystem<PlayerInputSystem>(presentation, "PlayerInputSystem");                                        // 24
    // clang-format on
}

}  // namespace chainfall
