#pragma once

#include <functional>
#include <vector>

#include "platform/ecs/entity.h"
#include "platform/ecs/entity_manager.h"
#include "platform/scene/component.h"

namespace chainfall::platform {

// Pairs a visual object with an entity: the entity is created from the template's initial
// component values when the object activates and destroyed when it deactivates, so an object
// taken again from a pool starts with fresh values.
class EntityLink final : public Component {
public:
    EntityLink() = default;
    explicit EntityLink(EntityManager& entities) : entities(&entities) {}

    template <ComponentData C>
    void AddProxy(const C& initial) {
        proxies.push_back([initial](EntityManager& m, Entity e) { m.SetComponentData(e, initial); });
    }
    Entity GetEntity() const { return entity; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    EntityManager* Manager() const;

    EntityManager* entities = nullptr;
    std::vector<std::function<void(EntityManager&, Entity)>> proxies;
    Entity entity;
};

}  // namespace chainfall::platform
