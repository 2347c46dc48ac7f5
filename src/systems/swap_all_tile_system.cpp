#include "systems/swap_all_tile_system.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "board/board_data.h"
#include "board/gameplay_constants.h"
#include "board/level_session.h"
#include "platform/ecs/world.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/guard.h"
#include "platform/scene/game_object.h"
#include "platform/services/log.h"
#include "platform/services/random.h"
#include "platform/tween/tween_manager.h"
#include "systems/gravity_system.h"
#include "systems/level_creation_system.h"

namespace chainfall {

using platform::Entity;

namespace {

template <class C>
bool SwapValues(platform::EntityManager& entities, Entity a, Entity b) {
    C* first = entities.TryGetComponentData<C>(a);
    C* second = entities.TryGetComponentData<C>(b);
    if (!first || !second) return false;
    std::swap(*first, *second);
    return true;
}

bool Inside(int idx, size_t size) {
    return idx >= 0 && size_t(idx) < size;
}

}  // namespace

void SwapAllTileSystem::OnCreate() {
    Enabled = false;
    RequireAnyForUpdate<SwapTileEvent>();
}

void SwapAllTileSystem::OnUpdate() {
    platform::Log::Info("<color=blue>Update swap all tile</color>");
    const bool isSwap = DestroySwapEvents();
    platform::Log::Info(std::string("<color=yellow>Is swap </color>") + (isSwap ? "True" : "False"));
    LevelSession* session = LevelSession::Of(GetWorld());
    if (!isSwap || !session) return;
    if (session->Turn.SwapCount >= GameplayConstants::GameOverSwapCount) {
        // Given up: the turn-end relay brings the search back, which then offers the restart.
        session->Turn.SwapCount = GameplayConstants::GameOverSwapCount + 1;
        CommandBuffer().CreateEntity(GravityFinishedEvent{});
        return;
    }
    if (session->IsWon()) return;
    Announce(*session);
}

bool SwapAllTileSystem::DestroySwapEvents() {
    bool any = false;
    for (Entity e : Entities().With<SwapTileEvent>()) {
        CommandBuffer().DestroyEntity(e);
        any = true;
    }
    return any;
}

// The timer dies with the level session, so a restart during the notice shuffles nothing.
void SwapAllTileSystem::Announce(LevelSession& session) {
    session.Turn.IsSwapping = true;
    session.RequestDialog(LevelDialog::NoMoreMoves);
    session.Turn.InputLocked = true;
    shuffleTimer = platform::Engine::Current().tweens->Delay(GameplayConstants::NoMoreMoveDelay,
                                                             [this] { OnShuffleDue(); });
    session.Bind(shuffleTimer);
}

// A shuffle that fails halfway keeps the pairs already swapped; the search still follows. The board
// opens once the tiles have landed: a swipe over tiles in flight would take cells not yet reached.
void SwapAllTileSystem::OnShuffleDue() {
    LevelSession* session = LevelSession::Of(GetWorld());
    if (!session) return;
    session->Turn.IsSwapping = false;
    session->Turn.SwapCount += 1;
    platform::Guard("SwapAllTileSystem.Swap", [this] { Swap(); });
    const bool mustFall = LeftTilesToFall();
    if (!mustFall) Entities().CreateEntity(CheckPossibleMoveTag{});
    landing =
        platform::Engine::Current().tweens->Delay(MoveTime, [this, mustFall] { OnShuffleLanded(mustFall); });
    session->Bind(landing);
}

// A held tile may keep the cell under it empty. Shuffled away, it leaves a free tile over that
// cell, which must fall before the board is searched or opened.
bool SwapAllTileSystem::LeftTilesToFall() {
    BoardCells* board = Board();
    if (!board) return false;
    ApplyGravityJob job{CommandBuffer(), board->TileEntities, board->TileGos,
                        Entities(),      board->Width,        board->Height};
    return job.HasFall();
}

// A search of the shuffled board may already have announced the next reshuffle or asked for the
// restart offer; those keep the board locked. A board with tiles to fall settles as after a turn:
// the end of that settle searches it and opens it.
void SwapAllTileSystem::OnShuffleLanded(bool mustFall) {
    LevelSession* session = LevelSession::Of(GetWorld());
    if (!session) return;
    if (mustFall) {
        Entities().CreateEntity(ApplyGravityData{0, 0, MoveDirection::Vertical});
        Entities().CreateEntity(CheckGravityTag{});
        return;
    }
    if (session->Turn.IsSwapping || session->Turn.DialogOpen || session->HasDialogRequests()) return;
    session->Turn.InputLocked = false;
}

// Random pairs, not a uniform permutation: every tile moves at most once, to the cell of exactly
// one partner (possibly itself). Blockers, collectibles and holes stay where they are.
void SwapAllTileSystem::Swap() {
    BoardCells* board = Board();
    if (!board) return;
    platform::EntityManager& entities = Entities();
    candidates.clear();
    for (size_t idx = 0; idx < board->TileEntities.size(); ++idx)
        if (entities.HasComponent<TileData>(board->TileEntities[idx])) candidates.push_back(int(idx));
    order = candidates;
    taken.assign(board->TileEntities.size(), false);
    platform::Random& random = *platform::Engine::Current().random;
    for (const int fromIdx : order) {
        if (taken[size_t(fromIdx)]) continue;
        const int toIdx = candidates[size_t(random.Range(0, int(candidates.size())))];
        std::erase(candidates, fromIdx);
        std::erase(candidates, toIdx);
        taken[size_t(toIdx)] = true;
        if (toIdx != fromIdx) SwapPair(*board, fromIdx, toIdx);
    }
}

void SwapAllTileSystem::SwapPair(BoardCells& board, int fromIdx, int toIdx) {
    SwapEntity(board.TileEntities, fromIdx, toIdx);
    std::vector<platform::GameObject*>& gos = board.TileGos;
    const std::vector<platform::Vec3>& positions = board.TilePositions;
    if (Inside(fromIdx, gos.size()) && Inside(toIdx, positions.size()))
        MoveAnimation(gos[size_t(fromIdx)], positions[size_t(toIdx)]);
    if (Inside(toIdx, gos.size()) && Inside(fromIdx, positions.size()))
        MoveAnimation(gos[size_t(toIdx)], positions[size_t(fromIdx)]);
    if (Inside(fromIdx, gos.size()) && Inside(toIdx, gos.size()))
        std::swap(gos[size_t(fromIdx)], gos[size_t(toIdx)]);
}

// Stops at the first part the two entities do not both have.
void SwapAllTileSystem::SwapEntity(std::vector<Entity>& tiles, int fromIdx, int toIdx) {
    if (!Inside(fromIdx, tiles.size()) || !Inside(toIdx, tiles.size())) return;
    platform::EntityManager& entities = Entities();
    const Entity from = tiles[size_t(fromIdx)];
    const Entity to = tiles[size_t(toIdx)];
    if (!SwapValues<TilePosition>(entities, from, to)) return;
    if (!SwapValues<WorldPosition>(entities, from, to)) return;
    std::swap(tiles[size_t(fromIdx)], tiles[size_t(toIdx)]);
}

void SwapAllTileSystem::MoveAnimation(platform::GameObject* tileGo, platform::Vec3 endPos) {
    if (!tileGo) return;
    platform::Engine::Current().tweens->Move(tileGo->GetTransform(), endPos, MoveTime);
}

BoardCells* SwapAllTileSystem::Board() {
    LevelSession* session = LevelSession::Of(GetWorld());
    return session ? &session->Board : nullptr;
}

}  // namespace chainfall
