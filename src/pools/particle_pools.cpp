/*
 * Turns the configured pool lists into maps on activation and serves effects from them by kind.
 * The getters and PrepareColorTileParticles read the maps, so they need OnEnable to have run
 * first, while Initialize walks the lists themselves.
 */
#include "pools/particle_pools.h"

#include "pools/object_pool.h"

namespace chainfall {

void ParticlePools::OnEnable() {
    _dicColorTilePools = BuildPoolLookup(_colorTilePools);
    _dicSlotPools = BuildPoolLookup(_slotPools);
    _dicBlockerPools = BuildPoolLookup(_blockerPools);
    _dicCollectiblePools = BuildPoolLookup(_collectiblePools);
}

void ParticlePools::Initialize() {
    InitializeEach(_colorTilePools);
    InitializeEach(_slotPools);
    InitializeEach(_blockerPools);
    InitializeEach(_collectiblePools);
    if (selectionLinePool) selectionLinePool->Initialize();
    if (selectionParticlePool) selectionParticlePool->Initialize();
}

// A colour without a pool is passed over here, although GetColorTileParticles throws for it.
// Reserve tops up the idle count instead of adding to it: with 81 cells and 5 idle instances it
// makes 76.
void ParticlePools::PrepareColorTileParticles(const std::vector<ColorTileType>& colors, int cells) {
    for (ColorTileType color : colors)
        if (auto it = _dicColorTilePools.find(color); it != _dicColorTilePools.end())
            it->second->Reserve(cells);
}

platform::GameObject& ParticlePools::GetColorTileParticles(ColorTileType type) {
    return PoolOf(_dicColorTilePools, type, "colour tile effect").GetObject();
}

platform::GameObject& ParticlePools::GetBlockerParticles(BlockerType type) {
    return PoolOf(_dicBlockerPools, type, "blocker effect").GetObject();
}

platform::GameObject& ParticlePools::GetCollectibleParticles(CollectibleType type) {
    return PoolOf(_dicCollectiblePools, type, "collectible effect").GetObject();
}

platform::GameObject* ParticlePools::GetSlotParticles(SlotType type) {
    auto it = _dicSlotPools.find(type);
    return it == _dicSlotPools.end() ? nullptr : &it->second->GetObject();
}

}  // namespace chainfall
