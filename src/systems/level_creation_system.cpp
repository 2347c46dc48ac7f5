/*
 * Builds the playing board of one attempt from a level record and later spreads jelly on it. A
 * CreateLevelEvent entity makes OnUpdate load the record, and CreateLevel then fills the session's
 * cell arrays in a fixed order: tiles, framing, floors with their covers, and last the jelly flag.
 * The arrays share the index x + y * Width, so a cell without an object still takes a null place
 * in TileGos and Slots. Initialize has to run first, since it enables the system and measures the
 * cell size. The jelly methods work on the arrays that the build leaves behind.
 */
#include "systems/level_creation_system.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "pieces/tile.h"
#include "platform/assets/asset_loader.h"
#include "platform/ecs/world.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/guard.h"
#include "platform/scene/game_object.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/services/log.h"
#include "platform/services/random.h"
#include "platform/tween/tween_manager.h"
#include "pools/object_pool.h"
#include "pools/tile_pools.h"

namespace chainfall {

using platform::Entity;
using platform::GameObject;

void LevelCreationSystem::OnCreate() {
    // Stays off until Initialize has measured a tile; a board laid out earlier would use the
    // default size of 1 x 1.
    Enabled = false;
    RequireAnyForUpdate<CreateLevelEvent>();
}

void LevelCreationSystem::Initialize() {
    Enabled = true;
    // Every cell is laid out with the picture size of one colour tile.
    GameObject& probe = Pools().GetColorTile(ColorTileType::Color1);
    const auto* renderer = probe.GetComponent<platform::SpriteRenderer>();
    const platform::Vec2 size = renderer ? renderer->DrawSize() : platform::Vec2{1, 1};
    // The size is already copied, so the probe can go back to its pool instead of staying behind
    // as a stray tile.
    ObjectPool::ReturnToPool(probe);
    spriteWidth = size.x;
    spriteHeight = size.y;
    spriteHalfWidth = spriteWidth / 2;
    spriteHalfHeight = spriteHeight / 2;
}

void LevelCreationSystem::OnUpdate() {
    for (Entity e : Entities().QueryAll<CreateLevelEvent>()) {
        // The destroy is only queued here, so the event's data can still be read on the next line.
        CommandBuffer().DestroyEntity(e);
        StartLevelFromEvent(Entities().GetComponentData<CreateLevelEvent>(e));
    }
}

void LevelCreationSystem::StartLevelFromEvent(const CreateLevelEvent& event) {
    const std::string path = "Levels/" + std::to_string(event.Number);
    auto record = platform::Engine::Current().assets->Load<LevelData>(path);
    // Without a record the current board, its moves and its pending announcement all stay as they
    // were.
    if (!record) {
        platform::Log::Error("LevelCreationSystem: no level record at " + path);
        return;
    }
    CreateLevel(*record);
    // If a second level starts 1.5 s after the first, the old delay would announce it after only
    // 0.5 s, and a second event would follow.
    matchEndSequence.Kill();
    matchEndSequence = platform::Engine::Current().tweens->Delay(
        MatchEndDelay, [this] { Entities().CreateEntity(MatchEndEvent{}); });
    Session().Bind(matchEndSequence);
}

void LevelCreationSystem::StartMovesCounter() {
    Session().SetMovesLeft(Session().AttemptMoves());
}

// Throws instead of returning null, so callers use the result unchecked; during a build the Guard
// in CreateLevel or CreateCell stops the exception.
TilePools& LevelCreationSystem::Pools() {
    TilePools* pools = Session().Scene.Tiles;
    if (!pools) throw std::logic_error("no tile pools in the level session");
    return *pools;
}

// Looked up in the world on each call and not kept, so a new session is picked up without
// resetting this system.
LevelSession& LevelCreationSystem::Session() {
    LevelSession* session = LevelSession::Of(GetWorld());
    if (!session) throw std::logic_error("no level session to build the board in");
    return *session;
}

void LevelCreationSystem::CreateLevel(const LevelData& record) {
    // The build reads levelData, not the argument, so the copy has to come first.
    levelData = record;
    StartMovesCounter();
    CreateLevel();
}

void LevelCreationSystem::CreateLevel() {
    // A step that throws skips the steps after it, and the caller carries on.
    platform::Guard("LevelCreationSystem: creating the level failed", [&] {
        BoardCells& cells = Cells();
        cells.Width = levelData.Width;
        cells.Height = levelData.Height;
        cells.spriteWidth = spriteWidth;
        cells.spriteHeight = spriteHeight;
        // Must come before the assign below, which overwrites the handles ReleaseBoard needs to
        // find the old hole entities.
        ReleaseBoard();
        // Full size from the start because CreateCell and RegisterCell write by index; the arrays
        // cleared below grow by one entry per cell.
        cells.TileEntities.assign(size_t(cells.Width * cells.Height), Entity::Null());
        cells.TileGos.clear();
        cells.Slots.clear();
        cells.TilePositions.clear();
        CreateTiles();
        CenterTilesOnScreen();
        CreateBackground();
        ClipPiecesToBoard();
        CreateMainBorderTerrain();
        // Reads the entities, objects and positions of the tiles, so it has to follow CreateTiles.
        CreateSlots();
        CreateArrowDown();
        ZoomMainCamera();
        // Comes after CreateSlots, because that is where authored jelly is put on the tiles.
        CheckJelly();
    });
}

// Hole entities belong to no visual, so nothing else retires them.
void LevelCreationSystem::ReleaseBoard() {
    BoardCells& cells = Cells();
    auto& entities = Entities();
    // A HoleImage cell carries HoleSlotData too, but its entity belongs to a game object, and the
    // linked-object test leaves it alone.
    for (Entity e : cells.TileEntities)
        if (entities.HasComponent<HoleSlotData>(e) && !entities.GetLinkedObject(e)) entities.DestroyEntity(e);
    cells.TileEntities.clear();
}

// Null is the normal answer for Hole and Empty; CreateCell tells it apart from a fault by the tile
// type.
GameObject* LevelCreationSystem::CreateTile(const LevelTileData& tileData) {
    switch (tileData.TileType) {
        case TileType::Color:
            return &Pools().GetColorTile(tileData.ColorTileType);
        case TileType::RandomColor:
            return &Pools().GetRandomColorTile(tileData.RandomColorTileType);
        case TileType::Blocker:
            return &Pools().GetBlocker(tileData.BlockerType);
        case TileType::Collectible:
            return &Pools().GetCollectible(tileData.CollectibleType);
        case TileType::Random:
            return &Pools().GetRandomColorTile();
        case TileType::HoleImage:
            return &Pools().GetHoleImage();
        case TileType::Hole:
        case TileType::Empty:
            return nullptr;
    }
    return nullptr;
}

// Walks the rows from the top, with world y falling as y grows. On a board 9 wide, cell (3, 2)
// gets index 3 + 2 * 9 = 21 and lies 3 tile widths right of and 2 tile heights below cell 0.
void LevelCreationSystem::CreateTiles() {
    BoardCells& cells = Cells();
    const std::string level = "level " + std::to_string(levelData.Number());
    bool stopped = false;
    for (int y = 0; y < cells.Height; ++y) {
        for (int x = 0; x < cells.Width; ++x) {
            const int idx = x + y * cells.Width;
            GameObject* go = nullptr;
            // After a data fault the walk builds nothing more, but the arrays stay full size.
            if (!stopped) {
                // A record shorter than Width * Height ends the building here: with 80 tiles for a
                // 9 x 9 board, only cell 80 stays without an object.
                if (idx >= int(levelData.Tiles.size())) {
                    platform::Log::Error("LevelCreationSystem: " + level + " has no cell " +
                                         std::to_string(idx));
                    stopped = true;
                } else {
                    stopped = !CreateCell(idx, x, y, levelData.Tiles[size_t(idx)], go);
                }
            }
            cells.TileGos.push_back(go);
            cells.TilePositions.push_back({(spriteWidth + HorizontalSpacing) * float(x),
                                           (spriteHeight + VerticalSpacing) * float(-y), 0});
            // Follows the push of the position, which RegisterCell reads back by index. A non-null
            // object also means that the index lies within the record.
            if (go) RegisterCell(idx, x, y, levelData.Tiles[size_t(idx)], *go);
        }
    }
    // Measured from the first cell's position to the last one's, so 9 columns span 8 steps.
    totalWidth = (spriteWidth + HorizontalSpacing) * float(cells.Width - 1);
    totalHeight = (spriteHeight + VerticalSpacing) * float(cells.Height - 1);
}

// Leaves `go` null both for holes and empty cells, which return true, and for faults, which return
// false and end the building in CreateTiles.
bool LevelCreationSystem::CreateCell(int idx, int x, int y, const LevelTileData& tileData, GameObject*& go) {
    const std::string where = "cell (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    if (!platform::Guard("LevelCreationSystem: " + where, [&] { go = CreateTile(tileData); })) return false;
    if (go) return true;
    if (tileData.TileType == TileType::Hole) {
        // A hole gets an entity without an object, while an empty cell keeps the null entity.
        Cells().TileEntities[size_t(idx)] = Entities().CreateEntity(HoleSlotData{});
        return true;
    }
    if (tileData.TileType == TileType::Empty) return true;
    platform::Log::Error("LevelCreationSystem: " + where + ": no object for " +
                         std::string(ToString(tileData.TileType)));
    return false;
}

void LevelCreationSystem::RegisterCell(int idx, int x, int y, const LevelTileData& tileData, GameObject& go) {
    BoardCells& cells = Cells();
    auto& entities = Entities();
    const Entity e = EntityOf(go);
    // An object whose entity has no TilePosition stays in TileGos, but its cell keeps the null
    // entity.
    if (!entities.HasComponent<TilePosition>(e)) return;
    entities.SetComponentData(e, TilePosition{x, y});
    if (tileData.TileType == TileType::HoleImage) entities.AddComponentData(e, HoleSlotData{});
    cells.TileEntities[size_t(idx)] = e;
    entities.SetComponentData(e, WorldPosition::From(cells.TilePositions[size_t(idx)]));
}

void LevelCreationSystem::CreateSlots() {
    BoardCells& cells = Cells();
    for (int idx = 0; idx < cells.Width * cells.Height; ++idx) {
        GameObject* floor =
            idx < int(levelData.Tiles.size()) ? CreateSlot(levelData.Tiles[size_t(idx)], idx) : nullptr;
        if (floor) {
            const Entity e = EntityOf(*floor);
            if (Entities().HasComponent<BlockSlotData>(e)) Entities().SetComponentData(e, BlockSlotData{idx});
            floor->GetTransform().SetPosition(cells.TilePositions[size_t(idx)]);
        }
        // Pushed for null floors as well, so that Slots keeps the same index as the other arrays.
        cells.Slots.push_back(floor);
    }
}

GameObject* LevelCreationSystem::CreateSlot(const LevelTileData& tileData, int idx) {
    BoardCells& cells = Cells();
    const SlotType kind = tileData.SlotType;
    if (kind == SlotType::Normal || idx < 0 || idx >= int(cells.TileEntities.size())) return nullptr;
    auto& entities = Entities();
    const Entity e = cells.TileEntities[size_t(idx)];
    const TileData* data = entities.TryGetComponentData<TileData>(e);
    if (!data) return nullptr;  // floors go under colour tiles only
    Tile* tile = cells.TileGos[size_t(idx)] ? cells.TileGos[size_t(idx)]->GetComponent<Tile>() : nullptr;
    // The tests are independent: if a kind passes more than one, each cover is applied and
    // TileData keeps the last. Vines leave the tile free, while cage and jelly hold it.
    if (IsVinesKind(kind)) Cover(e, tile, VinesCageType::Vines, Pools().GetVineUI(), false);
    if (IsCageKind(kind)) Cover(e, tile, VinesCageType::Cage, Pools().GetCageUI(), true);
    if (IsJellyKind(kind)) Cover(e, tile, VinesCageType::Jelly, Pools().GetJellyUI(), true);
    return Pools().GetSlot(kind);
}

void LevelCreationSystem::Cover(Entity e, Tile* tile, VinesCageType overlay,
                                const platform::ObjectTemplate& overlayTemplate, bool holdsTile) {
    auto& entities = Entities();
    // Taken by value so that the colour type can be written back together with the new overlay.
    const TileData data = entities.GetComponentData<TileData>(e);
    entities.SetComponentData(e, TileData{data.Type, overlay});
    if (tile) tile->OnVines(overlayTemplate);
    // The blocker also keeps the cell out of GetNomalTileNeighbour.
    if (holdsTile) entities.AddComponentData(e, BlockerData{BlockerType::Block});
}

// ---- jelly ----

void LevelCreationSystem::CheckJelly() {
    // Cleared first, so the flag follows the board as it stands now and drops once the last jelly
    // is gone.
    Session().HasJelly = false;
    for (Entity e : Cells().TileEntities) {
        const TileData* data = Entities().TryGetComponentData<TileData>(e);
        if (data && data->VinesType == VinesCageType::Jelly) {
            Session().HasJelly = true;
            return;
        }
    }
}

std::vector<int> LevelCreationSystem::GetNomalTileNeighbour(int idx) {
    BoardCells& cells = Cells();
    std::vector<int> plain;
    // Also protects the division below: a board of zero width has no entities, so every index is
    // turned away here.
    if (idx < 0 || idx >= int(cells.TileEntities.size())) return plain;
    auto& entities = Entities();
    const int x = idx % cells.Width;
    const int y = idx / cells.Width;
    const int candidates[4][2] = {{x, y - 1}, {x, y + 1}, {x - 1, y}, {x + 1, y}};
    for (const auto& [cx, cy] : candidates) {
        // Column and row are tested apart because the index alone would wrap: on a board 9 wide,
        // the left neighbour of cell 9 would come out as 8, the end of the row above.
        if (cx < 0 || cy < 0 || cx >= cells.Width || cy >= cells.Height) continue;
        const int n = cx + cy * cells.Width;
        const Entity e = cells.TileEntities[size_t(n)];
        const TileData* data = entities.TryGetComponentData<TileData>(e);
        if (!data || data->VinesType != VinesCageType::None) continue;
        if (entities.HasComponent<HoleSlotData>(e) || entities.HasComponent<BlockerData>(e)) continue;
        plain.push_back(n);
    }
    return plain;
}

// Jelly grows into a plain tile next to it; a tile beside two jelly tiles is twice as likely.
void LevelCreationSystem::SpawnRandomJelly() {
    BoardCells& cells = Cells();
    std::vector<int> candidates;
    for (int j = 0; j < int(cells.TileEntities.size()); ++j) {
        const TileData* data = Entities().TryGetComponentData<TileData>(cells.TileEntities[size_t(j)]);
        if (!data || data->VinesType != VinesCageType::Jelly) continue;
        for (int n : GetNomalTileNeighbour(j)) candidates.push_back(n);
    }
    if (candidates.empty()) return;
    auto& random = *platform::Engine::Current().random;
    // A drawn cell without an object costs one try, and the same cell may be drawn again; after
    // three misses no jelly grows this time.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int k = candidates[size_t(random.Range(0, int(candidates.size())))];
        if (k >= int(cells.TileGos.size()) || !cells.TileGos[size_t(k)]) continue;
        if (!Entities().HasComponent<TileData>(cells.TileEntities[size_t(k)])) continue;
        PutJelly(k);
        return;
    }
}

// Each plain tile is listed once per cell beside it, so tiles inside the board are likelier.
void LevelCreationSystem::SpawnRandomJellyOnTile() {
    BoardCells& cells = Cells();
    std::vector<int> candidates;
    // Needs no jelly on the board. On a plain 3 x 3 board the corners are listed 2 times, the edge
    // cells 3 and the centre 4, which makes 24 entries and gives the centre a chance of 4 in 24.
    for (int i = 0; i < cells.Width * cells.Height; ++i)
        for (int n : GetNomalTileNeighbour(i)) candidates.push_back(n);
    if (candidates.empty()) return;
    const int k = candidates[size_t(platform::Engine::Current().random->Range(0, int(candidates.size())))];
    if (!Entities().HasComponent<TileData>(cells.TileEntities[size_t(k)])) return;
    PutJelly(k);
}

// Spread jelly covers the tile but, unlike authored jelly, does not hold it in place.
void LevelCreationSystem::PutJelly(int idx) {
    BoardCells& cells = Cells();
    auto& entities = Entities();
    const Entity e = cells.TileEntities[size_t(idx)];
    const TileData data = entities.GetComponentData<TileData>(e);
    entities.SetComponentData(e, TileData{data.Type, VinesCageType::Jelly});
    if (GameObject* go = cells.TileGos[size_t(idx)])
        if (Tile* tile = go->GetComponent<Tile>()) tile->OnVines(Pools().GetJellyUI());
}

}  // namespace chainfall
