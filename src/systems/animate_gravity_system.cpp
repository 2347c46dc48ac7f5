#include "systems/animate_gravity_system.h"

#include <algorithm>
#include <exception>
#include <string>

#include "audio/sound_manager.h"
#include "board/board_data.h"
#include "board/gameplay_constants.h"
#include "board/level_session.h"
#include "pieces/tile.h"
#include "platform/ecs/world.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/guard.h"
#include "platform/scene/animator.h"
#include "platform/scene/game_object.h"
#include "platform/services/log.h"
#include "platform/tween/tween_manager.h"
#include "systems/level_creation_system.h"
#include "systems/level_flow.h"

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
    } else if (turnEnded && !IsSettling()) {
        // A chain or blast that moved nothing still ends its settle. While an earlier batch still
        // falls, that batch's own end of settle comes later: ending now would fire the next
        // booster into tiles still in flight.
        OnGravityCompleted();
    }
}

// Any tile of the board may fall in a batch: room for all of them, so no settle grows these.
void AnimateGravitySystem::ReserveForBoard() {
    const BoardCells* board = Board();
    const size_t cells = board ? board->TileEntities.size() : 0;
    scratch.reserve(cells);
    if (LevelSession* session = Session()) session->Settle.Falls.reserve(cells);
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
    LevelSession* session = Session();
    if (!session) return;
    std::vector<Fall>& falls = session->Settle.Falls;
    if (const WorldPosition* target = entities.TryGetComponentData<WorldPosition>(e)) {
        auto it =
            std::find_if(falls.begin(), falls.end(), [&](const Fall& f) { return f.Visual == &visual; });
        if (it == falls.end()) it = falls.insert(falls.end(), Fall{&visual, e, {}});
        it->Tween.Kill();
        it->Entity = e;
        it->Tween = platform::Engine::Current().tweens->Move(visual.GetTransform(), target->Value(),
                                                             GameplayConstants::FallingExistingTilesSpeed);
        // Two pointers fit the callback's own buffer: no allocation per fall.
        it->Tween.OnComplete([this, &visual] { OnFallCompleted(visual); });
    }
    BoardCells* board = &session->Board;
    const TilePosition* cell = entities.TryGetComponentData<TilePosition>(e);
    if (!board || !cell) return;
    const int idx = cell->X + board->Width * cell->Y;
    if (cell->X >= 0 && cell->X < board->Width && idx >= 0 && idx < int(board->TileGos.size()))
        board->TileGos[size_t(idx)] = &visual;
}

// Runs from the tween step, outside any system update, so it contains its own failures.
void AnimateGravitySystem::OnFallCompleted(GameObject& visual) {
    LevelSession* session = Session();
    if (!session) return;
    std::vector<Fall>& falls = session->Settle.Falls;
    auto it = std::find_if(falls.begin(), falls.end(), [&](const Fall& f) { return f.Visual == &visual; });
    if (it == falls.end()) return;
    const Entity e = it->Entity;
    *it = std::move(falls.back());
    falls.pop_back();
    // The visual went back to its pool during the fall: the landing is not its any more.
    if (EntityOf(visual) != e) return;
    platform::Guard("AnimateGravitySystem: landing", [&] {
        if (auto* animator = visual.GetComponent<platform::Animator>()) animator->SetTrigger(Falling);
        // A collectible's landing is judged by CollectibleLandingSystem in the next simulation pass.
        auto& entities = Entities();
        if (entities.HasComponent<CollectibleData>(e) && !entities.HasComponent<LandedTag>(e))
            entities.AddComponentData(e, LandedTag{});
    });
}

bool AnimateGravitySystem::DestroyCheckGravityTags() {
    bool any = false;
    for (Entity e : Entities().With<CheckGravityTag>()) {
        CommandBuffer().DestroyEntity(e);
        any = true;
    }
    return any;
}

// Each batch schedules its own end of settle. The timer dies with the level session, so a
// restart during the wait does not settle the next attempt's board.
void AnimateGravitySystem::ScheduleGravityCompleted() {
    LevelSession* session = Session();
    if (!session) return;
    std::vector<platform::Sequence>& timers = session->Settle.Timers;
    std::erase_if(timers, [](const platform::Sequence& timer) { return !timer.IsActive(); });
    timers.push_back(
        platform::Engine::Current().tweens->Delay(SettleDelay, [this] { OnGravityCompleted(); }));
}

bool AnimateGravitySystem::IsSettling() const {
    const LevelSession* session = LevelSession::Of(GetWorld());
    if (!session) return false;
    const SettleState& settle = session->Settle;
    auto active = [](const platform::Tween& tween) { return tween.IsActive(); };
    return std::any_of(settle.Timers.begin(), settle.Timers.end(), active) ||
           std::any_of(settle.Falls.begin(), settle.Falls.end(),
                       [&](const Fall& fall) { return active(fall.Tween); });
}

void AnimateGravitySystem::OnGravityCompleted() {
    LevelSession* session = Session();
    if (!session) return;
    platform::Guard("AnimateGravitySystem: end of settle", [&] {
        ResolveNextBooster(*session);
        SpreadJelly(*session);
        LevelFlow::JudgeLevel(*session, GetWorld());
        RequestPossibleMoveCheck(*session);
        UnlockInput(*session);
    });
}

// Boosters of a turn fire one per settle: an armed one first, then the next one waiting. The turn
// is over only when none is armed or waiting.
void AnimateGravitySystem::ResolveNextBooster(LevelSession& session) {
    auto& entities = Entities();
    const size_t armed = entities.Count<PendingBoosterData>();
    TurnState& turn = session.Turn;
    if (!turn.IsBoosterExploding && armed == 0 && !turn.IsBoosterChainResolving) {
        std::vector<Entity>& waiting = turn.PendingBoosterTiles;
        if (waiting.empty()) {
            ClearStaleFiringRequests();
            entities.CreateEntity(GravityFinishedEvent{});
        } else {
            const Entity next = waiting.front();
            waiting.erase(waiting.begin());
            if (entities.Exists(next)) {
                if (!entities.HasComponent<PendingBoosterData>(next))
                    entities.AddComponentData(next, PendingBoosterData{});
                entities.CreateEntity(ResolveBoostersData{});
            }
        }
    }
    if (armed > 0) entities.CreateEntity(ResolveBoostersData{});
}

// The turn is over and no booster is left to fire: a firing request still standing has nothing to
// fire and would keep the board busy for good.
void AnimateGravitySystem::ClearStaleFiringRequests() {
    auto& entities = Entities();
    const std::vector<Entity>& requests = entities.With<ResolveBoostersData>();
    while (!requests.empty()) entities.DestroyEntity(requests.back());
}

// At most once per move: booster cascades of the same move see the same moves count.
void AnimateGravitySystem::SpreadJelly(LevelSession& session) {
    if (session.IsWon()) return;
    LevelCreationSystem* creation = GetWorld().GetSystem<LevelCreationSystem>();
    if (!creation) return;
    creation->CheckJelly();
    const int moves = session.MovesLeft;
    if (!session.HasJelly || moves == session.NumMoveSpawnJelly) return;
    creation->SpawnRandomJelly();
    session.NumMoveSpawnJelly = moves;
}

void AnimateGravitySystem::RequestPossibleMoveCheck(LevelSession& session) {
    const TurnState& turn = session.Turn;
    if (session.IsWon() || turn.IsBoosting || turn.IsSwapping || turn.IsKnifeCutting) return;
    Entities().CreateEntity(CheckPossibleMoveTag{});
}

// Also while a booster chain is still being fired.
void AnimateGravitySystem::UnlockInput(LevelSession& session) {
    if (session.IsWon()) return;
    session.Turn.InputLocked = false;
}

BoardCells* AnimateGravitySystem::Board() {
    LevelSession* session = Session();
    return session ? &session->Board : nullptr;
}

LevelSession* AnimateGravitySystem::Session() {
    return LevelSession::Of(GetWorld());
}

}  // namespace chainfall
