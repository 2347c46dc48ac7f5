/*
 * Refills each column from the top down. OnUpdate consumes the requests and passes one to
 * CreateNewTilesInEmptySlots, which counts a column's open empty cells and calls CreateTile for
 * each of them. Counting and filling both stop at the first blocker, so the cells beneath it are
 * left to the gravity pass requested afterwards.
 */
#include "systems/fill_empty_slots_system.h"

#include <cmath>

#include "board/level_session.h"
#include "pieces/tile.h"
#include "platform/ecs/world.h"
#include "platform/scene/game_object.h"
#include "platform/scene/sprite_renderer.h"
#include "pools/tile_pools.h"
#include "systems/level_creation_system.h"

namespace chainfall {

using platform::Entity;
using platform::GameObject;

void FillEmptySlotsSystem::OnCreate() {
    Enabled = false;
    RequireAnyForUpdate<FillEmptySlotsData>();
}

void FillEmptySlotsSystem::Initialize() {
    Enabled = true;
}

TilePools* FillEmptySlotsSystem::Tiles() {
    LevelSession* session = LevelSession::Of(GetWorld());
    return session ? session->Scene.Tiles : nullptr;
}

void FillEmptySlotsSystem::OnUpdate() {
    auto& entities = Entities();
    FillEmptySlotsData data{};
    for (Entity e : entities.With<FillEmptySlotsData>()) {
        // The destruction is only queued, so the data can still be read below. With several
        // requests in one frame, the last one read supplies the match values for the whole refill.
        CommandBuffer().DestroyEntity(e);
        data = entities.GetComponentData<FillEmptySlotsData>(e);
    }
    // New tiles may open cells under fixed blockers to a diagonal slide: gravity once more.
    if (CreateNewTilesInEmptySlots(data))
        CommandBuffer().CreateEntity(ApplyGravityData{0, 0, MoveDirection::Horizontal});
}

bool FillEmptySlotsSystem::CreateNewTilesInEmptySlots(const FillEmptySlotsData& data) {
    BoardCells* board = Board();
    TilePools* tilePools = Tiles();
    if (!board || !tilePools) return false;
    const size_t cells = size_t(board->Width * board->Height);
    // The three tables share one cell index, so a table of another size means no refill instead of
    // an access out of range.
    if (board->TileEntities.size() != cells || board->TileGos.size() != cells ||
        board->TilePositions.size() != cells)
        return false;
    bool created = false;
    for (int x = 0; x < board->Width; ++x) {
        // Counted before any cell is filled, because every new tile of the column is raised by
        // this same total.
        const int count = CountEmptyCells(*board, x);
        if (count == 0) continue;
        auto& entities = Entities();
        for (int y = 0; y < board->Height; ++y) {
            const int i = x + y * board->Width;
            if (entities.HasComponent<BlockerData>(board->TileEntities[size_t(i)])) break;
            if (entities.Exists(board->TileEntities[size_t(i)])) continue;
            CreateTile(*board, x, y, count, data);
            created = true;
        }
    }
    return created;
}

// Empty cells from the top of the column down to its first blocker of any kind (wood too); holes
// and other contents are passed over.
int FillEmptySlotsSystem::CountEmptyCells(const BoardCells& board, int x) {
    auto& entities = Entities();
    int count = 0;
    // A column of empty, hole, empty, blocker, empty gives 2: the last cell lies under the
    // blocker.
    for (int y = 0; y < board.Height; ++y) {
        const Entity e = board.TileEntities[size_t(x + y * board.Width)];
        if (entities.HasComponent<BlockerData>(e)) break;
        if (!entities.Exists(e)) ++count;
    }
    return count;
}

// The new tiles of a column start `count` rows above their cells and drop in as one stack.
void FillEmptySlotsSystem::CreateTile(BoardCells& board, int x, int y, int count,
                                      const FillEmptySlotsData& data) {
    const int i = x + y * board.Width;
    GameObject& go = Tiles()->GetRandomColorTile();
    const Entity e = EntityOf(go);
    auto& entities = Entities();
    entities.SetComponentData(e, TilePosition{x, y});
    board.TileEntities[size_t(i)] = e;
    board.TileGos[size_t(i)] = &go;
    if (!entities.Exists(e)) return;
    const platform::Vec3 cell = board.TilePositions[size_t(i)];
    // WorldPosition takes the resting place at once, while the transform set below starts above
    // it.
    entities.SetComponentData(e, WorldPosition{cell.x, cell.y, 0});
    entities.AddComponentData(e, GravityTag{});
    const auto* renderer = go.GetComponent<platform::SpriteRenderer>();
    // The absolute value keeps the height positive under a mirrored scale; without a renderer the
    // board's spriteHeight is used.
    const float height =
        renderer ? renderer->DrawSize().y * std::abs(go.GetTransform().LossyScale().y) : board.spriteHeight;
    // With count 3 and height 1.5, the tiles for rows 0, 1 and 2 each start 4.5 above their own
    // cell and so keep their spacing.
    go.GetTransform().SetPosition({cell.x, cell.y + float(count) * height, cell.z});
    // When gravity left the chain's last cell empty, the tile created there carries the booster
    // request.
    if (i == data.MatchIndex)
        entities.AddComponentData(e, AddBoosterData{data.MatchSize, data.MatchDirection});
}

BoardCells* FillEmptySlotsSystem::Board() {
    LevelSession* session = LevelSession::Of(GetWorld());
    return session ? &session->Board : nullptr;
}

}  // namespace chainfall
