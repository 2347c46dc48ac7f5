#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object_template.h"
#include "pools/object_pool_item.h"

namespace chainfall::platform {
class GameObject;
}

namespace chainfall {

class ObjectPool;

// Marks an instance made by a pool and names that pool.
class PooledObject final : public platform::Component {
public:
    explicit PooledObject(ObjectPool* pool = nullptr) : Pool(pool) {}
    ObjectPool* Pool;
};

// Copies of one template, made up front (when presentation is on) and on demand, handed out and
// taken back; never destroyed during play. Idle instances are inactive children of the pool's object.
class ObjectPool : public platform::Component {
public:
    ObjectPool() = default;
    ObjectPool(platform::ObjectTemplate objectTemplate, int initialSize)
        : Template(std::move(objectTemplate)), InitialSize(initialSize) {}

    platform::ObjectTemplate Template;
    int InitialSize = 0;

    // Makes InitialSize idle instances; with presentation off, none.
    void Initialize();
    // Makes instances until at least `idle` are idle; with presentation off, none.
    void Reserve(int idle);
    // An idle instance, or a new one when none is idle; returned active.
    platform::GameObject& GetObject();
    // Takes an instance back (deactivated, under the pool) unless it is idle already. Objects
    // this pool did not make are left untouched; ones made by another pool go back to it.
    void ReturnObject(platform::GameObject& instance);
    // Takes back every active instance that sits under the pool.
    void Reset();
    size_t IdleCount() const { return instances.size(); }

    // Returns an object to the pool that made it; false when it was not made by a pool.
    static bool ReturnToPool(platform::GameObject& instance);

private:
    platform::GameObject& MakeInstance();

    std::vector<platform::GameObject*> instances;  // idle stack
    std::vector<platform::GameObject*> objectsToReturn;
};

// Makes the up-front instances of every listed pool; empty entries are skipped.
template <class Kind>
void InitializeEach(const std::vector<ObjectPoolItem<Kind>>& items) {
    for (const auto& item : items)
        if (item.pool) item.pool->Initialize();
}

// Effects that give themselves back to their pool once they have played for Delay seconds.
class AutoKillPooled : public platform::Behaviour {
public:
    float Delay = 2.0f;

protected:
    void OnEnable() override;
    void Update(float deltaTime) override;

private:
    PooledObject* pooledObject = nullptr;
    float accTime = 0;
};

}  // namespace chainfall
