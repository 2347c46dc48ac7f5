/*
 * Wires systems into a world when they are registered, then drives them frame by frame. Each
 * system is checked for its triggers only when its turn comes, and its own command buffer is
 * played back right after its update, so one system's recorded changes can decide whether the next
 * one runs. The shared end-of-simulation buffer is applied between the two passes.
 */
#include "platform/ecs/world.h"

#include "platform/runtime/guard.h"

namespace chainfall::platform {

bool SystemBase::ShouldRun() const {
    if (!Enabled) return false;
    if (alwaysUpdate) return true;
    // One match is enough; with no triggers the loop finds nothing and the system stays idle.
    for (ComponentTypeId id : triggers)
        if (entities->AnyOf(id)) return true;
    return false;
}

EntityCommandBuffer& SystemBase::EndSimulationCommandBuffer() const {
    return world->EndSimulationCommandBuffer();
}

float SystemBase::DeltaTime() const {
    return world->DeltaTime();
}

void World::Register(SystemPass pass, std::string name, std::unique_ptr<SystemBase> system,
                     const char* kind) {
    system->name = std::move(name);
    system->world = this;
    system->entities = &entities;
    SystemBase* raw = system.get();
    owned.push_back(std::move(system));
    (pass == SystemPass::Simulation ? simulation : presentation).push_back(raw);
    // emplace keeps an existing entry: a second system of the same class runs too, but lookups by
    // type find the first.
    byType.emplace(kind, raw);
    // Last, so OnCreate can already reach the world, its entities and this system's own
    // registration.
    raw->OnCreate();
}

SystemBase* World::FindSystem(const std::string& name) const {
    for (const auto& s : owned)
        if (s->Name() == name) return s.get();
    return nullptr;
}

void World::Update(float dt) {
    deltaTime = dt;
    RunPass(SystemPass::Simulation);
    PlaybackEndSimulation();
    RunPass(SystemPass::Presentation);
}

void World::RunPass(SystemPass pass) {
    for (SystemBase* system : PassOrder(pass))
        if (system->ShouldRun()) RunSystem(*system);
}

void World::PlaybackEndSimulation() {
    endSimulation.Playback(entities);
}

void World::RunSystem(SystemBase& system) {
    // A failing update is contained: what it recorded before failing still applies, nothing is
    // rolled back, and the frame goes on with the next system.
    Guard(system.Name(), [&system] { system.OnUpdate(); });
    system.commandBuffer.Playback(entities);
    if (runObserver) runObserver(system);
}

}  // namespace chainfall::platform
