#include "systems/animate_gravity_system.h"

#include <algorithm>
#include <exception>
#include <string>

#include "audio/sound_manager.h"
#include "board/board_data.h"
#include "pieces/falling_tile.h"
#include "board/game_state.h"
#include "board/gameplay_constants.h"
#include "pieces/tile.h"
#include "platform/ecs/world.h"
#include "platform/runtime/engine.h"
#include "platform/scene/animator.h"
#include "platform/scene/game_object.h"
#include "platform/services/log.h"
#include "platform/tween/tween_manager.h"
#include "screens/game_screen.h"
#include "systems/level_creation_system.h"
#include "systems/player_input_system.h"
#include "systems/update_remaining_moves_ui_system.h"
#include "widgets/goals_widget.h"

namespace chainfall {

using platform::Entity;
using platform::GameObject;

void AnimateGravitySystem::OnCreate() {
    Enabled = false;
    RequireAnyForUpdate<ApplyGravityData>();
    RequireAnyForUpdate<FillEmptySlotsData>();
    RequireAnyForUpdate<GravityTag>();
    RequireAnyForUpdate<CheckGravityTag>();
}

void AnimateGravitySystem::OnUpdate() {
    auto& entities = Entities();
    // Gravity and refill are still settling the board.
    if (entities.Any<ApplyGravityData>() || entities.Any<FillEmptySlotsData>()) return;
    const bool animated = AnimateFalls();
    const bool turnEnded = DestroyCheckGravityTags();
    if (animated) {
        if (SoundManager* sounds = SoundManager::Instance()) sounds->Play("TileFalling");
        ScheduleGravityCompleted();
    } else if (turnEnded) {
        // A chain whose release moved nothing still ends its turn.
        OnGravityCompleted();
    }
}

// Any tile of the board may fall in a batch: room for all of them, so no settle grows these.
void AnimateGravitySystem::ReserveForBoard() {
    const LevelCreationSystem* board = Board();
    const size_t cells = board ? board->TileEntities.size() : 0;
    scratch.reserve(cells);
    falls.reserve(cells);
    CommandBuffer().Reserve(cells, 0);
}

bool AnimateGravitySystem::AnimateFalls() {
    auto& entities = Entities();
    ReserveForBoard();
    scratch = entities.With<GravityTag>();
    bool animated = false;
    for (Entity e : scratch) {
        GameObject* visual = entities.GetLinkedObject(e);
        if (!visual) continue;
        CommandBuffer().RemoveComponent<GravityTag>(e);
        StartFall(e, *visual);
        animated = true;
    }
    return animated;
}

void AnimateGravitySystem::StartFall(Entity e, GameObject& visual) {
    auto& entities = Entities();
    if (const WorldPosition* target = entities.TryGetComponentData<WorldPosition>(e)) {
        auto it = std::find_if(falls.begin(), falls.end(), [&](const Fall& f) { return f.visual == &visual; });
        if (it == falls.end()) it = falls.insert(falls.end(), Fall{&visual, e, {}});
        it->tween.Kill();
        it->entity = e;
        it->tween = platform::Engine::Current().tweens->Move(visual.GetTransform(), target->Value(),
                                                             GameplayConstants::FallingExistingTilesSpeed);
        // Two pointers fit the callback's own buffer: no allocation per fall.
        it->tween.OnComplete([this, &visual] { OnFallCompleted(visual); });
    }
    LevelCreationSystem* board = Board();
    const TilePosition* cell = entities.TryGetComponentData<TilePosition>(e);
    if (!board || !cell) return;
    const int idx = cell->X + board->Width * cell->Y;
    if (cell->X >= 0 && cell->X < board->Width && idx >= 0 && idx < int(board->TileGos.size()))
        board->TileGos[size_t(idx)] = &visual;
}

// Runs from the tween step, outside any system update, so it contains its own failures.
void AnimateGravitySystem::OnFallCompleted(GameObject& visual) {
    auto it = std::find_if(falls.begin(), falls.end(), [&](const Fall& f) { return f.visual == &visual; });
    if (it == falls.end()) return;
    const Entity e = it->entity;
    *it = std::move(falls.back());
    falls.pop_back();
    // The visual went back to its pool during the fall: the landing is not its any more.
    if (EntityOf(visual) != e) return;
    try {
        if (auto* animator = visual.GetComponent<platform::Animator>()) animator->SetTrigger(Falling);
        if (auto* landing = visual.GetComponent<IFallingTile>()) landing->OnTileFell();
    } catch (const std::exception& error) {
        platform::Log::Error(std::string("AnimateGravitySystem: landing failed: ") + error.what());
    }
}

bool AnimateGravitySystem::DestroyCheckGravityTags() {
    bool any = false;
    for (Entity e : Entities().With<CheckGravityTag>()) {
        CommandBuffer().DestroyEntity(e);
        any = true;
    }
    return any;
}

// Each batch schedules its own end of settle. The timer dies with the in-level screen, so a
// restart during the wait does not settle the next attempt's board.
void AnimateGravitySystem::ScheduleGravityCompleted() {
    std::erase_if(settleTimers, [](const platform::Sequence& timer) { return !timer.IsActive(); });
    platform::Sequence timer =
        platform::Engine::Current().tweens->Delay(SettleDelay, [this] { OnGravityCompleted(); });
    if (GameScreen* screen = GameScreen::Current()) timer.SetTarget(&screen->Object());
    settleTimers.push_back(timer);
}

bool AnimateGravitySystem::IsSettling() const {
    auto active = [](const platform::Tween& tween) { return tween.IsActive(); };
    return std::any_of(settleTimers.begin(), settleTimers.end(), active) ||
           std::any_of(falls.begin(), falls.end(), [&](const Fall& fall) { return active(fall.tween); });
}

void AnimateGravitySystem::OnGravityCompleted() {
    try {
        ResolveNextBooster();
        SpreadJelly();
        JudgeLevel();
        RequestPossibleMoveCheck();
        UnlockInput();
    } catch (const std::exception& error) {
        platform::Log::Error(std::string("AnimateGravitySystem: end of settle failed: ") + error.what());
    }
}

// Boosters of a turn fire one per settle: an armed one first, then the next one waiting. The turn
// is over only when none is armed or waiting.
void AnimateGravitySystem::ResolveNextBooster() {
    auto& entities = Entities();
    const size_t armed = entities.Count<PendingBoosterData>();
    PlayerInputSystem* input = Input();
    const bool exploding = input && input->IsBoosterExploding();
    const bool chainResolving = input && input->IsBoosterChainResolving();
    if (!exploding && armed == 0 && !chainResolving) {
        if (!input || input->PendingBoosterTiles.empty()) {
            entities.CreateEntity(GravityFinishedEvent{});
        } else {
            const Entity next = input->PendingBoosterTiles.front();
            input->PendingBoosterTiles.erase(input->PendingBoosterTiles.begin());
            if (entities.Exists(next)) {
                if (!entities.HasComponent<PendingBoosterData>(next))
                    entities.AddComponentData(next, PendingBoosterData{});
                entities.CreateEntity(ResolveBoostersData{});
            }
        }
    }
    if (armed > 0) entities.CreateEntity(ResolveBoostersData{});
}

// At most once per move: booster cascades of the same move see the same moves count.
void AnimateGravitySystem::SpreadJelly() {
    if (GameState::IsPlayerWon || GameState::IsPlayingEndGameSequence) return;
    LevelCreationSystem* board = Board();
    if (!board) return;
    board->CheckJelly();
    const int moves = RemainingMoves();
    if (!GameState::HasJelly || moves == GameState::NumMoveSpawnJelly) return;
    board->SpawnRandomJelly();
    GameState::NumMoveSpawnJelly = moves;
}

// A win on the last move is a win, not a loss.
void AnimateGravitySystem::JudgeLevel() {
    GameScreen* screen = GameScreen::Current();
    if (!screen) return;
    if (GameState::IsPlayingEndGameSequence) {
        screen->AdvanceEndGameSequence();
        return;
    }
    if (!screen->goalsWidget) return;
    if (screen->goalsWidget->HasPlayerWon())
        screen->OnPlayerWon();
    else if (RemainingMoves() <= 0)
        screen->OnPlayerLost();
    else if (GameState::SwapCount >= GameplayConstants::GameOverSwapCount)
        screen->OpenCantFindPossible();
}

void AnimateGravitySystem::RequestPossibleMoveCheck() {
    if (GameState::IsPlayingEndGameSequence || GameState::IsBoosting || GameState::IsPlayerWon ||
        GameState::IsSwapping || GameState::IsKnifeCutting)
        return;
    Entities().CreateEntity(CheckPossibleMoveTag{});
}

// Also while a booster chain is still being fired.
void AnimateGravitySystem::UnlockInput() {
    if (GameState::IsPlayerWon) return;
    if (PlayerInputSystem* input = Input()) input->UnlockInput();
}

int AnimateGravitySystem::RemainingMoves() {
    UpdateRemainingMovesUiSystem* moves = Moves();
    return moves ? moves->NumRemainingMoves() : 0;
}

LevelCreationSystem* AnimateGravitySystem::Board() {
    if (!_levelCreationSystem) _levelCreationSystem = GetWorld().GetSystem<LevelCreationSystem>();
    return _levelCreationSystem;
}

PlayerInputSystem* AnimateGravitySystem::Input() {
    if (!_inputSystem) _inputSystem = GetWorld().GetSystem<PlayerInputSystem>();
    return _inputSystem;
}

UpdateRemainingMovesUiSystem* AnimateGravitySystem::Moves() {
    if (!_updateMovesSystem) _updateMovesSystem = GetWorld().GetSystem<UpdateRemainingMovesUiSystem>();
    return _updateMovesSystem;
}

}  // namespace chainfall
