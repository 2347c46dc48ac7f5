#include "pools/particle_pools.h"

#include <stdexcept>
#include <string>

#include "pools/object_pool.h"

namespace chainfall {
namespace {

template <class Kind>
ObjectPool& PoolOf(const std::map<Kind, ObjectPool*>& lookup, Kind kind, const char* what) {
    auto it = lookup.find(kind);
    if (it == lookup.end())
        throw std::out_of_range(std::string("no ") + what + " effect pool for " +
                                std::string(ToString(kind)));
    return *it->second;
}

template <class Kind>
void InitializeEach(const std::vector<OjectPoolItem<Kind>>& items) {
    for (const auto& item : items)
        if (item.pool) item.pool->Initialize();
}

}  // namespace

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

platform::GameObject& ParticlePools::GetColorTileParticles(ColorTileType type) {
    return PoolOf(_dicColorTilePools, type, "colour tile").GetObject();
}

platform::GameObject& ParticlePools::GetBlockerParticles(BlockerType type) {
    return PoolOf(_dicBlockerPools, type, "blocker").GetObject();
}

platform::GameObject& ParticlePools::GetCollectibleParticles(CollectibleType type) {
    return PoolOf(_dicCollectiblePools, type, "collectible").GetObject();
}

platform::GameObject* ParticlePools::GetSlotParticles(SlotType type) {
    auto it = _dicSlotPools.find(type);
    return it == _dicSlotPools.end() ? nullptr : &it->second->GetObject();
}

}  // namespace chainfall
