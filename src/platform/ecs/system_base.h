#pragma once

#include <string>
#include <vector>

#include "platform/ecs/entity_command_buffer.h"
#include "platform/ecs/entity_manager.h"

namespace chainfall::platform {

class World;

// A board system: runs once per frame in its pass when enabled and, unless it always updates,
// only when an entity with one of its trigger components exists at the moment its turn comes.
class SystemBase {
public:
    virtual ~SystemBase() = default;

    bool Enabled = true;
    const std::string& Name() const { return name; }
    bool ShouldRun() const;

protected:
    virtual void OnCreate() {}
    virtual void OnUpdate() = 0;

    template <ComponentData C>
    void RequireAnyForUpdate() {
        triggers.push_back(TypeIdOf<C>());
    }
    void AlwaysUpdate() { alwaysUpdate = true; }

    EntityManager& Entities() const { return *entities; }
    // Played back right after this system's update.
    EntityCommandBuffer& CommandBuffer() { return commandBuffer; }
    // Played back at the end of the simulation pass.
    EntityCommandBuffer& EndSimulationCommandBuffer() const;
    World& GetWorld() const { return *world; }
    float DeltaTime() const;

private:
    friend class World;

    std::string name;
    World* world = nullptr;
    EntityManager* entities = nullptr;
    EntityCommandBuffer commandBuffer;
    std::vector<ComponentTypeId> triggers;
    bool alwaysUpdate = false;
};

}  // namespace chainfall::platform
