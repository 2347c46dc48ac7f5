#include "systems/gravity_system.h"

#include "board/level_session.h"
#include "platform/ecs/world.h"
#include "platform/services/log.h"
#include "systems/level_creation_system.h"

namespace chainfall {

using platform::Entity;

namespace {

// Wood falls like a tile; every other blocker kind stays where it is.
bool IsWood(BlockerType type) {
    return type == BlockerType::Wood || type == BlockerType::Wood2 || type == BlockerType::Wood3;
}

bool HasFullBoard(const BoardCells& board) {
    const size_t cells = size_t(board.Width * board.Height);
    return board.TileEntities.size() == cells && board.TileGos.size() == cells;
}

}  // namespace

// ---- the job ----

bool ApplyGravityJob::IsEmpty(int idx) const {
    return !Entities.Exists(Tiles[size_t(idx)]);
}

bool ApplyGravityJob::IsHole(int idx) const {
    return Entities.HasComponent<HoleSlotData>(Tiles[size_t(idx)]);
}

bool ApplyGravityJob::IsMovable(int idx) const {
    const Entity e = Tiles[size_t(idx)];
    if (!Entities.Exists(e) || IsHole(idx)) return false;
    const BlockerData* blocker = Entities.TryGetComponentData<BlockerData>(e);
    return !blocker || IsWood(blocker->Type);
}

void ApplyGravityJob::ResortTiles() {
    while (SweepOnce()) {
    }
}

// Columns left to right, each from the bottom up: a cell emptied by a move in the same column is
// filled in the same sweep, one in a column already swept in the next.
bool ApplyGravityJob::SweepOnce() {
    bool moved = false;
    for (int x = 0; x < Width; ++x) {
        for (int y = Height - 1; y >= 0; --y) {
            if (!IsEmpty(x + y * Width)) continue;
            const int src = FindTileForEmptySlot(x, y, 0).first;
            if (src == -1) continue;
            MoveContent(src, x, y);
            moved = true;
        }
    }
    return moved;
}

bool ApplyGravityJob::HasFall() {
    if (Tiles.size() != size_t(Width * Height)) return false;
    for (int idx = 0; idx < Width * Height; ++idx)
        if (IsEmpty(idx) && FindTileForEmptySlot(idx % Width, idx / Width, 0).first != -1) return true;
    return false;
}

void ApplyGravityJob::MoveContent(int src, int x, int y) {
    const Entity e = Tiles[size_t(src)];
    const int srcX = src % Width;
    const int srcY = src / Width;
    Tiles[size_t(x + y * Width)] = e;
    Tiles[size_t(src)] = Entity::Null();
    Gos[size_t(x + y * Width)] = Gos[size_t(src)];
    Gos[size_t(src)] = nullptr;
    if (TilePosition* pos = Entities.TryGetComponentData<TilePosition>(e)) {
        pos->X -= srcX - x;
        pos->Y += y - srcY;
    }
    if (WorldPosition* world = Entities.TryGetComponentData<WorldPosition>(e)) {
        world->x -= SpriteWidth * float(srcX - x);
        world->y -= SpriteHeight * float(y - srcY);
        Ecb.AddComponent(e, GravityTag{});
    }
}

std::pair<int, int> ApplyGravityJob::FindTileForEmptySlot(int posX, int posY, int currentLength) {
    if (posX < 0 || posX >= Width) return {-1, currentLength};
    const int idx = posX + posY * Width;
    if (!IsEmpty(idx)) return {IsMovable(idx) ? idx : -1, currentLength};
    return SearchAbove(posX, posY, currentLength);
}

// Upward through empty cells and holes to the first content. A fixed blocker on the way starts the
// side searches: first at the blocker's row, then at each row below it down to the empty cell.
std::pair<int, int> ApplyGravityJob::SearchAbove(int posX, int posY, int currentLength) {
    int y = posY;
    int n = currentLength + 1;
    bool upward = true;
    for (;;) {
        if (y < 0) return {-1, n - 1};
        if (!upward && y == posY) return {-1, n - 1};
        if (upward) {
            const int cell = posX + y * Width;
            if (IsEmpty(cell) || IsHole(cell)) {
                --y;
                ++n;
                continue;
            }
            if (IsMovable(cell)) return {cell, n};
        }
        const auto [left, leftLength] = FindTileForEmptySlot(posX - 1, y, n);
        const auto [right, rightLength] = FindTileForEmptySlot(posX + 1, y, n);
        if (left != -1 && (right == -1 || leftLength < rightLength)) return {left, leftLength + n};
        // The left search's length is reported also when the right side is taken.
        if (right != -1) return {right, leftLength + n};
        if (upward)
            upward = false;
        else
            ++y;
        ++n;
    }
}

// ---- the system ----

void GravitySystem::OnCreate() {
    Enabled = false;
    RequireAnyForUpdate<ApplyGravityData>();
}

// While a refill request is waiting, gravity waits for it.
void GravitySystem::OnUpdate() {
    auto& entities = Entities();
    if (entities.Any<FillEmptySlotsData>()) return;
    entities.Query(query, requests);
    if (requests.empty()) return;
    const ApplyGravityData first = entities.GetComponentData<ApplyGravityData>(requests.front());
    ApplyGravity(first.MatchSize, first.MatchIndex, first.MatchDirection);
}

void GravitySystem::ApplyGravity(int matchSize, int matchIndex, MoveDirection matchDir) {
    platform::Log::Info("Update GravitySystem");
    auto& entities = Entities();
    if (BoardCells* board = Board(); board && HasFullBoard(*board)) {
        const size_t cells = board->TileEntities.size();  // a settle tags each tile once
        EndSimulationCommandBuffer().Reserve(cells, cells * sizeof(GravityTag));
        ApplyGravityJob job{EndSimulationCommandBuffer(),
                            board->TileEntities,
                            board->TileGos,
                            entities,
                            board->Width,
                            board->Height,
                            board->spriteWidth,
                            board->spriteHeight};
        job.Execute();
    }
    RequestBooster(matchSize, matchIndex, matchDir);
    CommandBuffer().CreateEntity(FillEmptySlotsData{matchIndex, matchSize, matchDir});
    entities.Query(query, requests);
    for (Entity e : requests) CommandBuffer().DestroyEntity(e);
}

// The content that fell into the chain's last cell carries the booster request; when nothing fell
// there, the refill gives it to the new tile of that cell.
void GravitySystem::RequestBooster(int matchSize, int matchIndex, MoveDirection matchDir) {
    BoardCells* board = Board();
    if (!board || matchIndex < 0 || matchIndex >= int(board->TileEntities.size())) return;
    auto& entities = Entities();
    const Entity e = board->TileEntities[size_t(matchIndex)];
    if (!entities.Exists(e) || entities.HasComponent<AddBoosterData>(e)) return;
    entities.AddComponentData(e, AddBoosterData{matchSize, matchDir});
}

BoardCells* GravitySystem::Board() {
    LevelSession* session = LevelSession::Of(GetWorld());
    return session ? &session->Board : nullptr;
}

}  // namespace chainfall
