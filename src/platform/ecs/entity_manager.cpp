/*
 * Hands out entity handles and answers queries over the component pools. An entity's index picks
 * its slot in versions, alive and linked, which grow together, and is also its key in the pools.
 * Destroying an entity puts its index on freeSlots, from which CreateEntity takes the latest one
 * before adding a new slot.
 */
#include "platform/ecs/entity_manager.h"

namespace chainfall::platform {

Entity EntityManager::CreateEntity() {
    int32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
        // The version rises on reuse, not at death: after (3, 1) is destroyed, the next entity in
        // that slot is (3, 2), and until then the alive flag rejects the old handle.
        ++versions[index];
    } else {
        index = int32_t(versions.size());
        versions.push_back(1);
        alive.push_back(false);
        linked.push_back(nullptr);
    }
    alive[index] = true;
    ++aliveCount;
    return {index, versions[index]};
}

void EntityManager::DestroyEntity(Entity e) {
    if (!Exists(e)) return;
    // The index must leave the pools, or the next entity to reuse it would inherit these
    // components.
    for (auto& pool : pools)
        if (pool) pool->Remove(e.Index);
    alive[e.Index] = false;
    linked[e.Index] = nullptr;
    freeSlots.push_back(e.Index);
    --aliveCount;
}

bool EntityManager::Matches(int32_t index, const EntityQuery& query) const {
    for (ComponentTypeId id : query.All) {
        const auto* pool = PoolById(id);
        if (!pool || !pool->Has(index)) return false;
    }
    for (ComponentTypeId id : query.None) {
        const auto* pool = PoolById(id);
        if (pool && pool->Has(index)) return false;
    }
    if (query.Any.empty()) return true;
    for (ComponentTypeId id : query.Any) {
        const auto* pool = PoolById(id);
        if (pool && pool->Has(index)) return true;
    }
    return false;
}

void EntityManager::Query(const EntityQuery& query, std::vector<Entity>& out) const {
    out.clear();
    if (!query.All.empty()) {
        // Walk the smallest all-of pool; its order is the insertion order of that component.
        const ComponentPoolBase* smallest = nullptr;
        for (ComponentTypeId id : query.All) {
            const auto* pool = PoolById(id);
            // A type without a pool was never set on an entity, so nothing can match.
            if (!pool) return;
            if (!smallest || pool->Size() < smallest->Size()) smallest = pool;
        }
        for (Entity e : smallest->Entities())
            if (Matches(e.Index, query)) out.push_back(e);
        return;
    }
    for (int32_t i = 1; i < int32_t(versions.size()); ++i)
        if (alive[i] && Matches(i, query)) out.push_back({i, versions[i]});
}

std::vector<Entity> EntityManager::Query(const EntityQuery& query) const {
    std::vector<Entity> out;
    Query(query, out);
    return out;
}

void EntityManager::SetLinkedObject(Entity e, GameObject* object) {
    if (Exists(e)) linked[e.Index] = object;
}

GameObject* EntityManager::GetLinkedObject(Entity e) const {
    return Exists(e) ? linked[e.Index] : nullptr;
}

void EntityManager::Clear() {
    // Going through DestroyEntity keeps the versions, so handles from before the clear stay dead
    // when their slots are reused.
    for (int32_t i = 1; i < int32_t(versions.size()); ++i)
        if (alive[i]) DestroyEntity({i, versions[i]});
}

}  // namespace chainfall::platform
