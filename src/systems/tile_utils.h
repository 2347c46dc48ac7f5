#pragma once

#include <vector>

#include "board/board_enums.h"
#include "platform/ecs/entity.h"

namespace chainfall::platform {
class EntityCommandBuffer;
class EntityManager;
class GameObject;
}  // namespace chainfall::platform

namespace chainfall {

class ParticlePools;

// The one place that removes tiles, damages floors and blockers and writes the destroyed-events.
// Every function applies one "hit" at once to the board arrays it is given (indexed by cell,
// x + y * width), so a later cell of the same call sees the board as the earlier ones left it.
// Visuals go back to their pools, which retires their entities. A null ParticlePools shows no
// effects. Entities are those of the active world.
class TileUtils {
public:
    using CellEntities = std::vector<platform::Entity>;
    using CellObjects = std::vector<platform::GameObject*>;

    // One hit on every listed cell (repeats count). A chain or knife (isBooster false) damages
    // the blockers beside its cells on a side, a booster those on its own cells; each blocker once
    // per call, never a Block. Collectibles are left alone. Plays "TileMatch" once.
    static void DestroyTiles(const std::vector<int>& indices, CellEntities& tiles, CellObjects& gos,
                             CellObjects& slots, ParticlePools* particlePools, int width, int height,
                             bool isBooster);
    // One hit on the tile (or, with destroyCollectibles, the collectible) of a cell. A covered
    // tile loses its overlay; an uncovered one is destroyed and the floor under it is hit.
    static void DestroyTile(int idx, CellEntities& tiles, CellObjects& gos, CellObjects& slots,
                            ParticlePools* particlePools, bool destroyCollectibles);
    // One hit on the floor of a cell; slotGo gives the position of the event and the effect
    // (the floor's own position when null).
    static void DestroySlot(int idx, platform::GameObject* slotGo, CellObjects& slots,
                            ParticlePools* particlePools);
    // One hit on the blocker of a cell: steps it down, breaks it, or turns Jam into a colour tile.
    static void DestroyBlocker(int idx, CellEntities& tiles, CellObjects& gos, ParticlePools* particlePools);
    // Puts `go` where `tile` is, carrying over the cell; returns go's entity, or null when
    // either entity lacks what is needed (then nothing changes).
    static platform::Entity ReplaceTile(platform::EntityManager& entityMgr, platform::Entity tileEntity,
                                        platform::GameObject& tile, platform::GameObject& go);

    // Cells around idx that hold an entity: above, below, left, right, then with diagonals
    // (x-1,y-1), (x+1,y-1), (x-1,y+1), (x+1,y+1). Holes are listed.
    static std::vector<int> GetNeighbours(int idx, const CellEntities& tiles, int width, int height,
                                          bool includeDiagonal);
    // The same into `out` (cleared first), which keeps its capacity from call to call.
    static void GetNeighbours(int idx, const CellEntities& tiles, int width, int height, bool includeDiagonal,
                              std::vector<int>& out);
    static void AddNeighbour(int idx, const CellEntities& tiles, std::vector<int>& neighbours);
    // Appends idx once when `tile` is a blocker a hit can damage (any kind but Block).
    static void AddBlockersToDestroy(int idx, platform::EntityManager& entityMgr, platform::Entity tile,
                                     std::vector<int>& blockersToDestroy);

    static void PlaySlotSoundFx(SlotType type);
    static void PlayBlockerSoundFx(BlockerType type);

    // Makes a plain colour tile a booster of `type` and shows it; a booster stays as it is.
    static void AddBoosterToTile(platform::GameObject& go, BoosterType type,
                                 platform::EntityManager& entityManager);
    // The same, with the component addition recorded in `commands`; the marker shows at once.
    static void AddBoosterToTile(platform::GameObject& go, BoosterType type,
                                 platform::EntityManager& entityManager,
                                 platform::EntityCommandBuffer& commands);
};

}  // namespace chainfall
