/*
 * Turns a press and a drag into a swap of two adjacent tiles. ResolvePowerup reads the touch
 * state: a press stores the first tile, and a held finger over a neighbour stores the second and
 * calls SwapTiles. That trades the board data at once through SwapCells, then starts two glides
 * that only move the visuals. The end of the second glide settles the drawing order, drops both
 * tiles and reports the use as resolved.
 */
#include "systems/swap_powerup_resolution_system.h"

#include <cstdlib>
#include <utility>

#include "board/board_data.h"
#include "board/level_session.h"
#include "pieces/tile.h"
#include "platform/input/input.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/tween/tween_manager.h"

namespace chainfall {

using platform::Entity;
using platform::GameObject;

namespace {

platform::SpriteRenderer* RendererOf(GameObject& tile) {
    return tile.GetComponent<platform::SpriteRenderer>();
}

}  // namespace

bool SwapPowerupResolutionSystem::TakeRequests() {
    return TakeRequestsOf<ResolveSwapPowerupEvent>();
}

// Stops glides as well as the drag. The board tables are not touched, so a swap already made by
// SwapCells stays made.
void SwapPowerupResolutionSystem::ResetTool() {
    isDragging = false;
    tileA = tileB = nullptr;
    moveA.Kill();
    moveB.Kill();
}

void SwapPowerupResolutionSystem::ResolvePowerup(LevelSession& session) {
    const platform::Input& input = *platform::Engine::Current().input;
    // A press that picks nothing still starts a drag, but with a null tileA, so the checks below
    // ignore it until the next press.
    if (TouchDownOnBoard(session)) {
        isDragging = true;
        tileA = PickTile(session);
        return;
    }
    if (input.TouchUp()) {
        isDragging = false;
        tileA = nullptr;
        return;
    }
    if (!isDragging || !tileA || !input.TouchHeld()) return;
    GameObject* over = PickTile(session);
    // A finger still on the first tile, or on one too far away, leaves the drag open for a later
    // neighbour.
    if (!over || over == tileA || !AreNeighbours(*tileA, *over)) return;
    tileB = over;
    SwapTiles(session);
}

GameObject* SwapPowerupResolutionSystem::PickTile(const LevelSession& session) {
    GameObject* hit = Pick(session, tileLayer);
    return hit && hit->GetComponent<Tile>() && CellOf(*hit, session.Board) >= 0 ? hit : nullptr;
}

// Diagonals included; a tile two cells away is no neighbour.
bool SwapPowerupResolutionSystem::AreNeighbours(const GameObject& a, const GameObject& b) {
    // Cells (2,3) and (3,4) differ by 1 and 1 and pass; (2,3) and (4,3) differ by 2 in X and fail.
    // A tile passes against itself, so the caller rules that out first.
    const TilePosition* pa = Entities().TryGetComponentData<TilePosition>(EntityOf(a));
    const TilePosition* pb = Entities().TryGetComponentData<TilePosition>(EntityOf(b));
    return pa && pb && std::abs(pa->X - pb->X) < 2 && std::abs(pa->Y - pb->Y) < 2;
}

void SwapPowerupResolutionSystem::SwapTiles(LevelSession& session) {
    isDragging = false;
    const platform::Vec3 pA = tileA->GetTransform().Position(), pB = tileB->GetTransform().Position();
    // The use begins only after the cells have changed; a refused swap ends the drag without one.
    if (!SwapCells(session)) return;
    Play("SwapUse");
    BeginUse(session);
    platform::SpriteRenderer* rendererA = RendererOf(*tileA);
    platform::SpriteRenderer* rendererB = RendererOf(*tileB);
    // With orders 3 and 5, the first tile is drawn at 10 during the glide and ends at 5, the
    // second at 3.
    const int orderA = rendererA ? rendererA->SortingOrder : 0;
    const int orderB = rendererB ? rendererB->SortingOrder : 0;
    if (rendererA) rendererA->SortingOrder = RaisedOrder;
    platform::TweenManager& tweens = *platform::Engine::Current().tweens;
    moveA = tweens.Move(tileA->GetTransform(), pB, MoveTime);
    moveB = tweens.Move(tileB->GetTransform(), pA, MoveTime);
    // The two exchange their drawing order as they exchanged their places.
    moveB.OnComplete([this, &session, rendererA, rendererB, orderA, orderB] {
        if (rendererA) rendererA->SortingOrder = orderB;
        if (rendererB) rendererB->SortingOrder = orderA;
        tileA = tileB = nullptr;
        OnResolvedPowerup(session);
    });
}

// Cells, visuals, cell positions and world positions all change hands at once; false (and
// nothing changed) when either tile lacks one of them.
bool SwapPowerupResolutionSystem::SwapCells(LevelSession& session) {
    auto& entities = Entities();
    BoardCells& board = session.Board;
    const Entity a = EntityOf(*tileA), b = EntityOf(*tileB);
    const int cellIdxA = CellOf(*tileA, board), cellIdxB = CellOf(*tileB, board);
    const WorldPosition* atA = entities.TryGetComponentData<WorldPosition>(a);
    const WorldPosition* atB = entities.TryGetComponentData<WorldPosition>(b);
    if (cellIdxA < 0 || cellIdxB < 0 || !atA || !atB) return false;
    const TilePosition cellA = entities.GetComponentData<TilePosition>(a);
    const TilePosition cellB = entities.GetComponentData<TilePosition>(b);
    // Copies, because the pointers reach the components overwritten below: the second write would
    // otherwise read back the first.
    const WorldPosition worldA = *atA, worldB = *atB;
    const size_t idxA = size_t(cellIdxA), idxB = size_t(cellIdxB);
    board.TileEntities[idxA] = b;
    board.TileEntities[idxB] = a;
    board.TileGos[idxA] = tileB;
    board.TileGos[idxB] = tileA;
    entities.SetComponentData(a, cellB);
    entities.SetComponentData(b, cellA);
    entities.SetComponentData(a, worldB);
    entities.SetComponentData(b, worldA);
    return true;
}

}  // namespace chainfall
