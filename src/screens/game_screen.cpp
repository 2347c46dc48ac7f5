/*
 * Drives the start of one attempt at a level and passes what happens in it to the widgets. Start
 * loads the record, starts the session in the world and then initializes the board systems, which
 * look up that session themselves; afterwards the session's events carry moves, score, goals and
 * dialog requests back here. The flag levelLoaded decides whether there is an attempt at all:
 * without it Session() is null and the popup lock does nothing. Widgets, pools and engine services
 * may be absent, and each step that needs one is then skipped.
 */
#include "screens/game_screen.h"

#include <algorithm>
#include <string>

#include "audio/sound_manager.h"
#include "board/board_data.h"
#include "board/file_utils.h"
#include "platform/ecs/world.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/engine.h"
#include "platform/services/ads_service.h"
#include "platform/services/log.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/graphics.h"
#include "pools/particle_pools.h"
#include "pools/tile_pools.h"
#include "popups/alert_popup.h"
#include "popups/game_manager.h"
#include "popups/level_goals_popup.h"
#include "progress/join_game_helper.h"
#include "progress/lives_system.h"
#include "screens/game_screen_dialogs.h"
#include "systems/animate_gravity_system.h"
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
#include "widgets/goals_widget.h"
#include "widgets/powerup_bar_widget.h"
#include "widgets/score_floats.h"
#include "widgets/score_widget.h"

namespace chainfall {

using platform::Engine;

namespace {

// Null when there is no world or the world has no such system, so callers test the result before
// using it.
template <class S>
S* SystemOf() {
    platform::World* world = Engine::Current().world;
    return world ? world->GetSystem<S>() : nullptr;
}

template <class... S>
void InitializePowerupSystems() {
    auto initialize = [](auto* system) {
        if (system) system->Initialize();
    };
    (initialize(SystemOf<S>()), ...);
}

// Sets the flag on each listed system in turn; a system the world does not have is skipped.
template <class... S>
void EnableSystems(bool enabled) {
    auto set = [enabled](platform::SystemBase* system) {
        if (system) system->Enabled = enabled;
    };
    (set(SystemOf<S>()), ...);
}

// A fall, a flying goal icon and an effect's own tween for every cell at once.
constexpr int kTweensPerCell = 3;

}  // namespace

// Null as well when the running scene's screen is of another type, because the cast then fails.
GameScreen* GameScreen::Current() {
    GameManager* manager = GameManager::Existing();
    return manager ? dynamic_cast<GameScreen*>(manager->GetScene()) : nullptr;
}

platform::World* GameScreen::World() const {
    return Engine::Current().world;
}

// The levelLoaded test comes first in effect: a screen that loaded no record reports no session,
// whatever the world holds.
LevelSession* GameScreen::Session() const {
    platform::World* world = World();
    return world && levelLoaded ? LevelSession::Of(*world) : nullptr;
}

void GameScreen::OnEnable() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayMusic("GameBGM");
    if (ads) ads->ShowBanner();
    EnableGameSystems();
}

void GameScreen::OnDisable() {
    if (SoundManager* sound = SoundManager::Existing()) sound->StopMusic("GameBGM");
    DisableGameSystems();
}

// The attempt ends with its screen: its timers die and the board systems find no session.
void GameScreen::OnDestroy() {
    // Ends the session only if this screen loaded a level, and before the base class tears down
    // its own part.
    if (platform::World* world = World(); world && levelLoaded) LevelSession::End(*world);
    BaseScreen::OnDestroy();
}

void GameScreen::Start() {
    BaseScreen::Start();
    OnStart();
    // After a missing level there is no session to initialize against, so the player sees only the
    // alert from OnStart.
    if (levelLoaded) {
        InitializeSystems();
        ShowGoalPopup();
    }
}

void GameScreen::OnStart() {
    LivesSystem::StoreFullWhenAbsent(GameConfig);
    const int n = JoinGameHelper::GetLevel();
    // A missing level leaves here, so the background, the label and the clearing of the join data
    // below are skipped.
    if (!InitializeLevel(n)) return ShowMissingLevel(n);
    LoadLevelBg();
    if (levelText) levelText->Value = "Level " + std::to_string(n);
    // Must stay after InitializeLevel, whose LoadLevel still asks the same helper about the bonus
    // moves.
    JoinGameHelper::OnClear();
}

// A colour bomb or a blast may clear the whole board at once: its effects, flying goal icons and
// tweens are made now, not one by one in the middle of that clear. Nobody watches a headless run
// hitch: there they are made when first needed.
void GameScreen::PrepareForWholeBoardClears() {
    if (!Engine::Current().presentation) return;
    // A board of 9 by 9 gives 81 cells, and so room for 243 tweens below.
    const int cells = levelData.Width * levelData.Height;
    if (particlePools && tilePools)
        particlePools->PrepareColorTileParticles(tilePools->RandomizedColors(), cells);
    if (goalsWidget) goalsWidget->PrepareGoalFxes(cells);
    if (platform::TweenManager* tweens = Engine::Current().tweens)
        tweens->Reserve(size_t(kTweensPerCell * cells));
}

bool GameScreen::InitializeLevel(int LevelNumber) {
    levelNumber = LevelNumber;
    // Written before the record is loaded, so the number is remembered even if the level turns out
    // to be missing.
    if (platform::Preferences* prefs = Engine::Current().prefs)
        prefs->SetInt(PrefKeys::LastSelectedLevel, LevelNumber);
    platform::World* world = World();
    // Without a world the record is not even loaded, which leaves levelLoaded false and Session()
    // null.
    if (!world || !LoadLevel(LevelNumber)) return false;
    // The pools are initialized for this level before their RandomizedColors are read, first for
    // the session's goals and later for the prepared effects.
    if (tilePools) tilePools->Initialize(levelData);
    if (particlePools) particlePools->Initialize();
    LevelSession& session = LevelSession::Start(*world, levelData, extraMoves);
    session.Scene = {tilePools, particlePools, boardCamera};
    session.Goals.Initialize(levelData.Goals,
                             tilePools ? tilePools->RandomizedColors() : std::vector<ColorTileType>{});
    world->Entities().CreateEntity(CreateLevelEvent{levelData.Number()});
    // Set both ways at each level start: level 3 switches the tutorial on, level 4 switches it
    // off.
    EnableSystems<TutorialSystem>(IsTutorialLevel(LevelNumber));
    if (goalsWidget) goalsWidget->Initialize(session.Goals);
    PrepareForWholeBoardClears();
    if (scoreWidget) scoreWidget->Initialize(levelData);
    // Comes after the goals and score widgets are initialized, so that a report from the session
    // finds them ready.
    WatchSession(session);
    if (powerupBar) powerupBar->Initialize(levelData);
    return true;
}

bool GameScreen::LoadLevel(int levelNum) {
    std::shared_ptr<::chainfall::LevelData> record = FileUtils::LoadLevel(levelNum);
    // Set on failure too, so that a failed load leaves no level marked as loaded.
    levelLoaded = record != nullptr;
    if (!record) return false;
    levelData = *record;  // the stored record keeps its authored moves
    // The bonus is kept apart from levelData and handed to the session beside it, so ExtraMoves()
    // can still tell the two apart.
    extraMoves = JoinGameHelper::AddMoves() ? JoinGameHelper::BonusMoves : 0;
    return true;
}

void GameScreen::LoadLevelBg() {
    // Level 100 gives index 0 and level 101 gives 1. Both lists must reach the index, otherwise
    // neither picture changes and the scene's own art stays.
    const int i = BackgroundIndex(levelNumber);
    if (i < 0 || i >= int(sprBgs.size()) || i >= int(sprTopBgs.size())) return;
    if (imgBg) imgBg->sprite = sprBgs[size_t(i)];
    if (imgTopBg) imgTopBg->sprite = sprTopBgs[size_t(i)];
}

// Each system that needs the scene's pools or the configuration gets them here; the rest of the
// attempt's state they find in the session.
void GameScreen::InitializeSystems() {
    if (auto* creation = SystemOf<LevelCreationSystem>(); creation && tilePools) creation->Initialize();
    if (auto* tiles = SystemOf<CollectTilesGoalTrackingSystem>()) tiles->Initialize();
    if (auto* slots = SystemOf<CollectSlotsGoalTrackingSystem>()) slots->Initialize();
    if (auto* blockers = SystemOf<CollectBlockersGoalTrackingSystem>()) blockers->Initialize();
    if (auto* collectibles = SystemOf<CollectCollectiblesGoalTrackingSystem>()) collectibles->Initialize();
    if (auto* landing = SystemOf<CollectibleLandingSystem>()) landing->Initialize();
    if (auto* fill = SystemOf<FillEmptySlotsSystem>()) fill->Initialize();
    if (auto* input = SystemOf<PlayerInputSystem>()) input->Initialize();
    if (auto* score = SystemOf<UpdateScoreSystem>()) score->Initialize(GameConfig);
    if (auto* winCheck = SystemOf<CheckWinConditionSystem>()) winCheck->Initialize();
    if (auto* boosters = SystemOf<BoosterCreationSystem>()) boosters->Initialize(GameConfig);
    if (auto* firing = SystemOf<BoosterResolutionSystem>()) firing->Initialize();
    // These four take no configuration. SetGameSystemsEnabled does not list them, so switching the
    // board systems off leaves them as they were.
    InitializePowerupSystems<CrusherPowerupResolutionSystem, BombPowerupResolutionSystem,
                             SwapPowerupResolutionSystem, ColorBombPowerupResolutionSystem>();
}

// BlockConvertSystem is never switched.
void GameScreen::SetGameSystemsEnabled(bool enabled) {
    // OnEnable, OnDisable and the end of the level all go through this list; a new board system
    // that must stop with the level belongs here.
    EnableSystems<LevelCreationSystem, AnimateGravitySystem, CollectTilesGoalTrackingSystem,
                  CollectibleLandingSystem, CollectSlotsGoalTrackingSystem, CollectBlockersGoalTrackingSystem,
                  CollectCollectiblesGoalTrackingSystem, FillEmptySlotsSystem, GravitySystem,
                  PlayerInputSystem, UpdateScoreSystem, CheckWinConditionSystem, UpdateRemainingMovesUiSystem,
                  MatchEndSystem, PossibleMoveSystem, SwapAllTileSystem, BoosterCreationSystem,
                  BoosterResolutionSystem>(enabled);
    if (!enabled) EnableSystems<TutorialSystem>(false);  // only the level start switches it on
}

void GameScreen::EnableGameSystems() {
    SetGameSystemsEnabled(true);
}

void GameScreen::DisableGameSystems() {
    if (!Engine::Current().world) return;
    SetGameSystemsEnabled(false);
}

void GameScreen::ShowGoalPopup() {
    // Null means the popup could not be shown; the helper has unlocked the board again by then, so
    // returning is enough.
    auto* popup = ShowOverLockedBoard<LevelGoalsPopup>(LevelGoalsPopup::Path);
    if (!popup) return;
    popup->SetGoals(levelData);
    if (SoundManager* sound = SoundManager::Instance()) sound->Play("LevelGoalsPopup");
}

// The flags are set, not counted: however many times this is called, one ClosePopupAndUnlockInput
// clears both. DialogOpen also keeps the back key from opening the pause popup.
void GameScreen::OpenPopupAndLockInput() {
    if (LevelSession* session = Session()) {
        session->Turn.DialogOpen = true;
        session->Turn.InputLocked = true;
    }
}

// Also runs as a popup's close action, possibly after the attempt is gone; without a session it
// does nothing.
void GameScreen::ClosePopupAndUnlockInput() {
    if (LevelSession* session = Session()) {
        session->Turn.DialogOpen = false;
        session->Turn.InputLocked = false;
    }
}

void GameScreen::ShowMissingLevel(int level) {
    platform::Log::Error("level " + std::to_string(level) + " has no valid record");
    GameManager* manager = GameManager::Instance();
    if (auto* alert = manager ? manager->OnShowDialog<AlertPopup>("Popups/AlertPopup") : nullptr)
        alert->SetText("This level does not exist.");
}

// The widgets show what the session reports; the dialogs it asks for open at once.
void GameScreen::WatchSession(LevelSession& session) {
    // The subscriptions capture this screen and their results are not kept; they belong to the
    // session, which OnDestroy ends.
    session.OnMovesChanged.Subscribe([this](int moves) { ShowMoves(moves); });
    session.OnScoreChanged.Subscribe([this](int score) {
        if (scoreWidget) scoreWidget->UpdateScore(score);
        if (goalsWidget) goalsWidget->OnScoreChanged(score);
        if (scoreFloats) scoreFloats->OnScoreChanged(score);
    });
    session.OnChainReleased.Subscribe([this](const ReleasedChainInfo& chain) {
        if (scoreFloats) scoreFloats->OnChainReleased(chain);
    });
    session.OnGoalCounted.Subscribe([this](const GoalCount& count) {
        if (goalsWidget) goalsWidget->OnGoalCounted(count);
    });
    session.OnDialogRequested.Subscribe([this] { OpenRequestedDialogs(); });
    // The event reports changes only, so the starting count is shown by hand.
    ShowMoves(session.MovesLeft);
}

void GameScreen::ShowMoves(int moves) {
    // A count below zero is shown as 0.
    if (movesText) movesText->Value = std::to_string(std::max(moves, 0));
}

}  // namespace chainfall
