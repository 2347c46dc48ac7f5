#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ecs/component_pool.h"
#include "platform/ecs/component_type.h"
#include "platform/ecs/entity.h"
#include "platform/ecs/entity_query.h"

namespace chainfall::platform {

class GameObject;

class MissingComponentError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class EntityManager {
public:
    Entity CreateEntity();
    template <ComponentData... C>
    Entity CreateEntity(const C&... components) {
        Entity e = CreateEntity();
        (SetComponentData(e, components), ...);
        return e;
    }
    void DestroyEntity(Entity e);
    // Inline: board systems ask it for every cell of the board, several times a frame.
    bool Exists(Entity e) const {
        return e.Index > 0 && e.Index < int32_t(versions.size()) && alive[size_t(e.Index)] &&
               versions[size_t(e.Index)] == e.Version;
    }
    size_t EntityCount() const { return aliveCount; }

    template <ComponentData C>
    bool HasComponent(Entity e) const {
        const auto* pool = FindPool<C>();
        return Exists(e) && pool && pool->Has(e.Index);
    }
    // Throws MissingComponentError when the entity is gone or lacks C.
    template <ComponentData C>
    C& GetComponentData(Entity e) {
        if (C* c = TryGetComponentData<C>(e)) return *c;
        throw MissingComponentError("entity " + std::to_string(e.Index) + ":" + std::to_string(e.Version) +
                                    " has no component #" + std::to_string(TypeIdOf<C>()));
    }
    template <ComponentData C>
    C* TryGetComponentData(Entity e) {
        auto* pool = FindPool<C>();
        return Exists(e) && pool ? pool->Get(e.Index) : nullptr;
    }
    // Adds the component or overwrites its value. Ignored for a dead entity.
    template <ComponentData C>
    void SetComponentData(Entity e, const C& value = C{}) {
        if (Exists(e)) Pool<C>().Set(e, value);
    }
    template <ComponentData C>
    void AddComponentData(Entity e, const C& value = C{}) {
        SetComponentData(e, value);
    }
    template <ComponentData C>
    void RemoveComponent(Entity e) {
        if (auto* pool = FindPool<C>(); pool && Exists(e)) pool->Remove(e.Index);
    }

    // Entities carrying C, in insertion order. Do not change structure while holding it.
    template <ComponentData C>
    const std::vector<Entity>& With() {
        return Pool<C>().Entities();
    }
    template <ComponentData C>
    bool Any() const {
        const auto* pool = FindPool<C>();
        return pool && pool->Size() > 0;
    }
    bool AnyOf(ComponentTypeId type) const {  // every system's trigger check, every frame
        const ComponentPoolBase* pool = PoolById(type);
        return pool && pool->Size() > 0;
    }
    template <ComponentData C>
    size_t Count() const {
        const auto* pool = FindPool<C>();
        return pool ? pool->Size() : 0;
    }

    // Fills `out` (cleared first) with the matches; `out` keeps its capacity between calls.
    void Query(const EntityQuery& query, std::vector<Entity>& out) const;
    std::vector<Entity> Query(const EntityQuery& query) const;
    template <ComponentData... C>
    std::vector<Entity> QueryAll() const {
        return Query(EntityQuery::AllOf<C...>());
    }

    // The visual object an entity stands for (set by the entity link of that object).
    void SetLinkedObject(Entity e, GameObject* object);
    GameObject* GetLinkedObject(Entity e) const;

    // Destroys every entity (a fresh world for a new run of tests or tools).
    void Clear();

private:
    template <class C>
    ComponentPool<C>& Pool() {
        const ComponentTypeId id = TypeIdOf<C>();
        if (id >= int(pools.size())) pools.resize(id + 1);
        if (!pools[id]) pools[id] = std::make_unique<ComponentPool<C>>();
        return static_cast<ComponentPool<C>&>(*pools[id]);
    }
    template <class C>
    ComponentPool<C>* FindPool() const {
        const ComponentTypeId id = TypeIdOf<C>();
        return id < int(pools.size()) ? static_cast<ComponentPool<C>*>(pools[id].get()) : nullptr;
    }
    const ComponentPoolBase* PoolById(ComponentTypeId id) const {
        return id < int(pools.size()) ? pools[id].get() : nullptr;
    }
    bool Matches(int32_t index, const EntityQuery& query) const;

    std::vector<int32_t> versions{0};  // slot 0 is the null handle
    std::vector<bool> alive{false};
    std::vector<GameObject*> linked{nullptr};
    std::vector<int32_t> freeSlots;
    size_t aliveCount = 0;
    std::vector<std::unique_ptr<ComponentPoolBase>> pools;
};

}  // namespace chainfall::platform
