#include "platform/scene/entity_link.h"

#include "platform/ecs/world.h"
#include "platform/runtime/engine.h"

namespace chainfall::platform {

EntityManager* EntityLink::Manager() const {
    if (entities) return entities;
    World* world = Engine::Current().world;
    return world ? &world->Entities() : nullptr;
}

// Without an entity world (an object outside any running game) the link stays unpaired.
void EntityLink::OnEnable() {
    EntityManager* m = Manager();
    if (!m) return;
    entity = m->CreateEntity();
    for (auto& proxy : proxies) proxy(*m, entity);
    m->SetLinkedObject(entity, &Object());
}

void EntityLink::OnDisable() {
    if (EntityManager* m = Manager()) m->DestroyEntity(entity);
    entity = Entity::Null();
}

}  // namespace chainfall::platform
