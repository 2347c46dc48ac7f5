#include "platform/scene/entity_link.h"

#include "platform/ecs/world.h"
#include "platform/runtime/engine.h"

namespace chainfall::platform {

EntityManager& EntityLink::Manager() const {
    return entities ? *entities : Engine::Current().world->Entities();
}

void EntityLink::OnEnable() {
    EntityManager& m = Manager();
    entity = m.CreateEntity();
    for (auto& proxy : proxies) proxy(m, entity);
    m.SetLinkedObject(entity, &Object());
}

void EntityLink::OnDisable() {
    Manager().DestroyEntity(entity);
    entity = Entity::Null();
}

}  // namespace chainfall::platform
