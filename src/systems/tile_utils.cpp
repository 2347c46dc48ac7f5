/*
 * Breaks tiles, overlays, floor slots and blockers, addressed by one cell index into parallel
 * tables of entities, visuals and floors. DestroyTiles hits the listed cells first and the
 * blockers gathered on the way last. A break creates an event entity, informs GameTrace and may
 * place an effect; the visual then returns to its pool, or a weaker stage takes its place.
 * Entities come from the current engine's world, except where a caller passes its own manager. The
 * remaining functions find neighbouring cells, choose sounds and turn tiles into boosters.
 */
#include "systems/tile_utils.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include "audio/sound_manager.h"
#include "board/board_data.h"
#include "board/game_trace.h"
#include "board/grid.h"
#include "pieces/slot.h"
#include "pieces/tile.h"
#include "platform/ecs/entity_command_buffer.h"
#include "platform/ecs/world.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/services/log.h"
#include "platform/tween/tween_manager.h"
#include "pools/object_pool.h"
#include "pools/particle_pools.h"
#include "pools/tile_pools.h"

namespace chainfall {

using platform::Entity;
using platform::EntityManager;
using platform::GameObject;
using platform::Vec3;

namespace {

// A world must be running: the pointer is followed without a check.
EntityManager& ActiveEntities() {
    return platform::Engine::Current().world->Entities();
}

void PlayBoardSound(const char* name) {
    if (auto* sounds = SoundManager::Instance()) sounds->Play(name);
}

bool InRange(int idx, size_t size) {
    return idx >= 0 && size_t(idx) < size;
}

Vec3 PositionOf(const GameObject& go) {
    return go.GetTransform().Position();
}

// Null is accepted because GetSlotParticles hands back a pointer, while the other particle getters
// used here give references.
void PlaceEffect(GameObject* effect, Vec3 position) {
    if (effect) effect->GetTransform().SetPosition(position);
}

// A breaking piece's effect is a look alone: an unwatched game places none.
ParticlePools* EffectsOf(ParticlePools* particlePools) {
    return platform::Engine::Current().presentation ? particlePools : nullptr;
}

// Entity and visual leave the tables together, so no later lookup finds half a piece. The cell
// must hold a visual.
void EmptyCell(int idx, TileUtils::CellEntities& tiles, TileUtils::CellObjects& gos) {
    ObjectPool::ReturnToPool(*gos[size_t(idx)]);
    tiles[size_t(idx)] = Entity::Null();
    gos[size_t(idx)] = nullptr;
}

// The level's one TilePools object, found in the scene of a board visual (roots first: that is
// where pools objects usually sit).
TilePools& FindTilePools(const platform::Scene& scene) {
    for (const auto& root : scene.Roots())
        if (auto* pools = root->GetComponent<TilePools>()) return *pools;
    for (const auto& root : scene.Roots())
        if (auto* pools = root->GetComponentInChildren<TilePools>(true)) return *pools;
    // Throwing instead of returning null lets callers use the result unchecked.
    throw std::logic_error("no TilePools in scene " + scene.Name());
}

// The stage left after one hit, or nothing when the slot is gone. Ice3 becomes Ice2, then Ice,
// then nothing, so it takes three hits.
std::optional<SlotType> SlotAfterHit(SlotType kind) {
    if (kind == SlotType::Ice3) return SlotType::Ice2;
    if (kind == SlotType::Ice2) return SlotType::Ice;
    return std::nullopt;
}

// Stone and wood step down in the same way: Wood3 needs three hits. Jam has no weaker stage here
// because DestroyBlocker turns it into a colour tile.
std::optional<BlockerType> BlockerAfterHit(BlockerType kind) {
    switch (kind) {
        case BlockerType::Stone3:
            return BlockerType::Stone2;
        case BlockerType::Stone2:
            return BlockerType::Stone;
        case BlockerType::Wood3:
            return BlockerType::Wood2;
        case BlockerType::Wood2:
            return BlockerType::Wood;
        default:
            return std::nullopt;
    }
}

// Whatever is neither vines nor a cage counts as jelly, even None, so the tile must have an
// overlay. DestroyTile sees to that.
SlotType OverlayKind(VinesCageType overlay) {
    if (overlay == VinesCageType::Vines) return SlotType::Vines;
    if (overlay == VinesCageType::Cage) return SlotType::Cage;
    return SlotType::Jelly;
}

// Overlays and floors are reported through the same event and trace call.
void WriteSlotDestroyed(SlotType kind, Vec3 position) {
    ActiveEntities().CreateEntity(SlotDestroyedEvent{kind, position});
    GameTrace::SlotDestroyed(kind);
}

// An overlay takes the hit instead of its tile; the floor under the tile is not touched.
void StripOverlay(Entity e, GameObject& go, TileData data, ParticlePools* particlePools) {
    EntityManager& entities = ActiveEntities();
    const SlotType kind = OverlayKind(data.VinesType);
    const Vec3 position = PositionOf(go);
    if (ParticlePools* effects = EffectsOf(particlePools))
        PlaceEffect(effects->GetSlotParticles(kind), position);
    WriteSlotDestroyed(kind, position);
    if (auto* tile = go.GetComponent<Tile>()) tile->DestroyVines();
    // The colour stays and the overlay becomes None, so the next hit on this tile takes the
    // DestroyPlainTile path.
    entities.SetComponentData(e, TileData{data.Type, VinesCageType::None});
    // AddBlockersToDestroy goes by BlockerData, so a tile freed from its cage or jelly must lose
    // it or it could still be listed as a blocker.
    if (kind != SlotType::Vines) entities.RemoveComponent<BlockerData>(e);
}

void DestroyPlainTile(int idx, TileUtils::CellEntities& tiles, TileUtils::CellObjects& gos,
                      TileUtils::CellObjects& slots, ParticlePools* particlePools, ColorTileType color) {
    GameObject& go = *gos[size_t(idx)];
    // Read before EmptyCell gives the visual back to its pool; the effect and the event both need
    // the place where the tile broke.
    const Vec3 position = PositionOf(go);
    if (ParticlePools* effects = EffectsOf(particlePools))
        PlaceEffect(&effects->GetColorTileParticles(color), position);
    ActiveEntities().CreateEntity(TileDestroyedEvent{color, position, VinesCageType::None});
    GameTrace::TileDestroyed(color);
    EmptyCell(idx, tiles, gos);
    // The floor is hit only once the tile itself is gone. Passing the visual makes the floor's
    // event use the tile's position.
    TileUtils::DestroySlot(idx, &go, slots, particlePools);
}

void CollectCollectible(int idx, TileUtils::CellEntities& tiles, TileUtils::CellObjects& gos,
                        TileUtils::CellObjects& slots, ParticlePools* particlePools, CollectibleType kind) {
    GameObject& go = *gos[size_t(idx)];
    const Vec3 position = PositionOf(go);
    // The event and the trace do not depend on presentation, so an unwatched game still counts the
    // collectible; only the effect is left out.
    ActiveEntities().CreateEntity(CollectibleCollectedEvent{kind, position});
    GameTrace::CollectibleCollected(kind);
    if (ParticlePools* effects = EffectsOf(particlePools))
        PlaceEffect(&effects->GetCollectibleParticles(kind), position);
    EmptyCell(idx, tiles, gos);
    TileUtils::DestroySlot(idx, &go, slots, particlePools);
}

}  // namespace

// A blocker takes one hit per call, however many broken tiles touch it. On a board 5 wide, tiles 7
// and 11 both border cell 12: a Stone2 there is listed once and becomes Stone, not nothing.
void TileUtils::DestroyTiles(const std::vector<int>& indices, CellEntities& tiles, CellObjects& gos,
                             CellObjects& slots, ParticlePools* particlePools, int width, int height,
                             bool isBooster) {
    EntityManager& entities = ActiveEntities();
    // The buffers of the last call, taken over so that a nested call cannot share them.
    thread_local std::vector<int> spareBlockers, spareNeighbours;
    std::vector<int> blockers = std::move(spareBlockers), neighbours = std::move(spareNeighbours);
    blockers.clear();
    blockers.reserve(8);
    for (int idx : indices) {
        if (!InRange(idx, tiles.size())) continue;
        if (isBooster) {
            // A booster's indices are the cells it strikes, so only blockers on those cells are
            // hit, not the ones beside them.
            AddBlockersToDestroy(idx, entities, tiles[size_t(idx)], blockers);
        } else {
            // Cells emptied earlier in this loop no longer count as neighbours, which loses
            // nothing, as they hold no blocker.
            GetNeighbours(idx, tiles, width, height, false, neighbours);
            for (int n : neighbours) AddBlockersToDestroy(n, entities, tiles[size_t(n)], blockers);
        }
        // A collectible passes this test but stays on the board, since DestroyTile is told not to
        // collect it.
        const Entity e = tiles[size_t(idx)];
        if (entities.HasComponent<TileData>(e) || entities.HasComponent<CollectibleData>(e))
            DestroyTile(idx, tiles, gos, slots, particlePools, false);
    }
    // A listed cell may have lost its BlockerData in the loop above, when its own overlay was
    // stripped. DestroyBlocker then finds none and does not hit the cell a second time.
    for (int idx : blockers) DestroyBlocker(idx, tiles, gos, particlePools);
    // Handing the buffers back keeps their capacity for the next call on this thread. If a call
    // throws before this, the spares are merely empty.
    spareBlockers = std::move(blockers);
    spareNeighbours = std::move(neighbours);
    PlayBoardSound("TileMatch");
}

// Gives one cell one hit. A covered tile needs two: the first strips the overlay, the second
// breaks the tile and hits its floor. A cell without a visual is left alone.
void TileUtils::DestroyTile(int idx, CellEntities& tiles, CellObjects& gos, CellObjects& slots,
                            ParticlePools* particlePools, bool destroyCollectibles) {
    if (!InRange(idx, tiles.size()) || !InRange(idx, gos.size()) || !gos[size_t(idx)]) return;
    EntityManager& entities = ActiveEntities();
    const Entity e = tiles[size_t(idx)];
    if (const TileData* data = entities.TryGetComponentData<TileData>(e)) {
        // A copy, so that nothing below relies on the pointer while the helpers create entities
        // and rewrite components.
        const TileData tile = *data;
        switch (tile.VinesType) {
            case VinesCageType::None:
                DestroyPlainTile(idx, tiles, gos, slots, particlePools, tile.Type);
                break;
            case VinesCageType::Vines:
            case VinesCageType::Cage:
            case VinesCageType::Jelly:
                StripOverlay(e, *gos[size_t(idx)], tile, particlePools);
                break;
        }
        return;
    }
    const CollectibleData* collectible = entities.TryGetComponentData<CollectibleData>(e);
    if (collectible && destroyCollectibles)
        CollectCollectible(idx, tiles, gos, slots, particlePools, collectible->Type);
}

// Hits the floor of a cell once. The slotGo argument serves only to place the event and the
// effect; with null they appear at the floor's own position.
void TileUtils::DestroySlot(int idx, GameObject* slotGo, CellObjects& slots, ParticlePools* particlePools) {
    if (!InRange(idx, slots.size()) || !slots[size_t(idx)]) return;
    GameObject& floor = *slots[size_t(idx)];
    const Slot* slot = floor.GetComponent<Slot>();
    if (!slot) return;
    // Kind and position are taken while the floor is still in play, before its visual goes back to
    // the pool.
    const SlotType kind = slot->Type;
    const Vec3 floorPosition = PositionOf(floor);
    platform::Log::Info("Destroy slot " + std::string(ToString(kind)));
    ObjectPool::ReturnToPool(floor);
    slots[size_t(idx)] = nullptr;
    if (const auto next = SlotAfterHit(kind)) {
        GameObject* stepped = FindTilePools(floor.GetScene()).GetSlot(*next);
        if (stepped) stepped->GetTransform().SetPosition(floorPosition);
        // Should the pool give no visual, the cell is left without a floor.
        slots[size_t(idx)] = stepped;
    }
    const Vec3 position = slotGo ? PositionOf(*slotGo) : floorPosition;
    // Reports the stage that was hit, not the one left behind: an Ice3 floor writes Ice3 while the
    // table now holds Ice2.
    WriteSlotDestroyed(kind, position);
    if (ParticlePools* effects = EffectsOf(particlePools))
        PlaceEffect(effects->GetSlotParticles(kind), position);
    PlaySlotSoundFx(kind);
}

// Gives a blocker one hit. Wood3 is reported as Wood3 and replaced by Wood2; plain Wood has no
// next stage, so its cell is emptied and tiles can fall into it.
void TileUtils::DestroyBlocker(int idx, CellEntities& tiles, CellObjects& gos, ParticlePools* particlePools) {
    if (!InRange(idx, tiles.size()) || !InRange(idx, gos.size()) || !gos[size_t(idx)]) return;
    EntityManager& entities = ActiveEntities();
    const Entity e = tiles[size_t(idx)];
    const BlockerData* blocker = entities.TryGetComponentData<BlockerData>(e);
    if (!blocker) return;
    const BlockerType kind = blocker->Type;
    GameObject& old = *gos[size_t(idx)];
    const Vec3 position = PositionOf(old);
    entities.CreateEntity(BlockerDestroyedEvent{kind, position});
    GameTrace::BlockerDestroyed(kind);
    if (ParticlePools* effects = EffectsOf(particlePools))
        PlaceEffect(&effects->GetBlockerParticles(kind), position);

    GameObject* replacement = nullptr;
    // Jam leaves a random colour tile in the cell instead of a hole.
    if (kind == BlockerType::Jam)
        replacement = &FindTilePools(old.GetScene()).GetRandomColorTile();
    else if (const auto next = BlockerAfterHit(kind))
        replacement = &FindTilePools(old.GetScene()).GetBlocker(*next);
    if (replacement) {
        gos[size_t(idx)] = replacement;
        tiles[size_t(idx)] = ReplaceTile(entities, e, old, *replacement);
    } else {
        EmptyCell(idx, tiles, gos);
    }
    PlayBlockerSoundFx(kind);
}

// Puts a new piece exactly where the old one stood and retires the old visual. The board tables
// are the caller's to update, from the returned entity. When a needed entity or component is
// missing, it returns null before either visual is touched.
Entity TileUtils::ReplaceTile(EntityManager& entityMgr, Entity tileEntity, GameObject& tile, GameObject& go) {
    const Entity replacement = EntityOf(go);
    const TilePosition* cell = entityMgr.TryGetComponentData<TilePosition>(tileEntity);
    const WorldPosition* world = entityMgr.TryGetComponentData<WorldPosition>(tileEntity);
    if (!entityMgr.Exists(replacement) || !cell || !world) return Entity::Null();
    entityMgr.SetComponentData(replacement, *cell);
    entityMgr.SetComponentData(replacement, *world);
    // A visual that went back to its pool mid-fall keeps that fall: it would drag the new piece
    // to the old piece's cell.
    platform::Engine::Current().tweens->KillTarget(&go);
    // The old visual's position must be read before it returns to the pool.
    go.GetTransform().SetPosition(PositionOf(tile));
    ObjectPool::ReturnToPool(tile);
    return replacement;
}

std::vector<int> TileUtils::GetNeighbours(int idx, const CellEntities& tiles, int width, int height,
                                          bool includeDiagonal) {
    std::vector<int> neighbours;
    neighbours.reserve(includeDiagonal ? 8 : 4);
    GetNeighbours(idx, tiles, width, height, includeDiagonal, neighbours);
    return neighbours;
}

// Fills a buffer supplied by the caller, so a loop such as the one in DestroyTiles can reuse it.
// Earlier contents are discarded. The order is fixed: the rows before and after, the columns
// before and after, then the diagonals.
void TileUtils::GetNeighbours(int idx, const CellEntities& tiles, int width, int height, bool includeDiagonal,
                              std::vector<int>& neighbours) {
    neighbours.clear();
    if (width <= 0) return;
    // With width 6, index 15 gives y = 2 and x = 3, and its straight neighbours are 9, 21, 14 and
    // 16.
    const int y = idx / width;
    const int x = idx - y * width;
    auto consider = [&](int cx, int cy) {
        // Testing coordinates rather than the index stops a row from running into the next: with
        // width 6, cell 12 is at x = 0, and its left side must not become cell 11.
        if (InBoard(cx, cy, width, height)) AddNeighbour(CellIndex(cx, cy, width), tiles, neighbours);
    };
    consider(x, y - 1);
    consider(x, y + 1);
    consider(x - 1, y);
    consider(x + 1, y);
    if (includeDiagonal) {
        consider(x - 1, y - 1);
        consider(x + 1, y - 1);
        consider(x - 1, y + 1);
        consider(x + 1, y + 1);
    }
}

// Cells without an entity are no neighbours, so callers can look up the results without testing
// for empty cells.
void TileUtils::AddNeighbour(int idx, const CellEntities& tiles, std::vector<int>& neighbours) {
    if (InRange(idx, tiles.size()) && !tiles[size_t(idx)].IsNull()) neighbours.push_back(idx);
}

void TileUtils::AddBlockersToDestroy(int idx, EntityManager& entityMgr, Entity tile,
                                     std::vector<int>& blockersToDestroy) {
    const BlockerData* blocker = entityMgr.TryGetComponentData<BlockerData>(tile);
    // A blocker of type Block never enters the list, so DestroyTiles cannot break it.
    if (!blocker || blocker->Type == BlockerType::Block) return;
    // Keeping the list free of duplicates is what limits a blocker to one hit per call.
    if (std::find(blockersToDestroy.begin(), blockersToDestroy.end(), idx) == blockersToDestroy.end())
        blockersToDestroy.push_back(idx);
}

// Ice sounds only when its last stage breaks; Ice3 and Ice2 stay silent here.
void TileUtils::PlaySlotSoundFx(SlotType type) {
    if (type == SlotType::Ice)
        PlayBoardSound("Ice");
    else if (type == SlotType::Jelly)
        PlayBoardSound("Jelly");
}

// Stone and wood also sound only at their last stage, and jam shares the jelly sound.
void TileUtils::PlayBlockerSoundFx(BlockerType type) {
    switch (type) {
        case BlockerType::Stone:
            PlayBoardSound("Stone");
            break;
        case BlockerType::Wood:
            PlayBoardSound("Wood");
            break;
        case BlockerType::Jam:
            PlayBoardSound("Jelly");
            break;
        default:
            break;
    }
}

namespace {

// The tile visual's entity when it can still become a booster; null otherwise.
Entity BoosterCandidate(GameObject& go, EntityManager& entityManager, Tile*& tile) {
    tile = go.GetComponent<Tile>();
    const Entity e = EntityOf(go);
    // An existing BoosterData refuses the tile, so a booster is never replaced by another.
    if (!tile || !entityManager.Exists(e) || entityManager.HasComponent<BoosterData>(e))
        return Entity::Null();
    return e;
}

}  // namespace

void TileUtils::AddBoosterToTile(GameObject& go, BoosterType type, EntityManager& entityManager) {
    Tile* tile = nullptr;
    const Entity e = BoosterCandidate(go, entityManager, tile);
    if (e.IsNull()) return;
    entityManager.AddComponentData(e, BoosterData{type});
    tile->AddBooster(type);
}

void TileUtils::AddBoosterToTile(GameObject& go, BoosterType type, EntityManager& entityManager,
                                 platform::EntityCommandBuffer& commands) {
    Tile* tile = nullptr;
    const Entity e = BoosterCandidate(go, entityManager, tile);
    if (e.IsNull()) return;
    // The component waits in the command buffer while the visual changes at once. Until the buffer
    // is played back, BoosterCandidate still sees a tile without a booster, so each tile should be
    // passed only once before then.
    commands.AddComponent(e, BoosterData{type});
    tile->AddBooster(type);
}

}  // namespace chainfall
