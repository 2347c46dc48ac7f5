#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/ecs/entity_manager.h"
#include "platform/ecs/system_base.h"

namespace chainfall::platform {

enum class SystemPass { Simulation, Presentation };

// One address per system class: systems look each other up every frame, and a pointer hashes
// for nothing where a type's name would be hashed.
template <class S>
inline constexpr char kSystemKind = 0;
template <class T>
inline constexpr char kContextKind = 0;

// The entity world and its two fixed passes. Systems run in the order they were added to their
// pass; the order is explicit, never inferred.
class World {
public:
    // Called after each system that actually ran (tests and traces use it).
    using RunObserver = std::function<void(const SystemBase&)>;

    EntityManager& Entities() { return entities; }

    template <class S, class... Args>
    S& AddSystem(SystemPass pass, std::string name, Args&&... args) {
        auto system = std::make_unique<S>(std::forward<Args>(args)...);
        S& ref = *system;
        Register(pass, std::move(name), std::move(system), &kSystemKind<S>);
        return ref;
    }
    template <class S>
    S* GetSystem() const {
        auto it = byType.find(&kSystemKind<std::remove_cv_t<S>>);
        return it == byType.end() ? nullptr : static_cast<S*>(it->second);
    }
    SystemBase* FindSystem(const std::string& name) const;
    const std::vector<SystemBase*>& PassOrder(SystemPass pass) const {
        return pass == SystemPass::Simulation ? simulation : presentation;
    }

    // Simulation pass, end-of-simulation barrier, presentation pass.
    void Update(float deltaTime);
    void RunPass(SystemPass pass);
    void PlaybackEndSimulation();

    // World context: at most one object per type, owned by the world (the state of one attempt
    // at a level, say). Context<T>() is null while none is set.
    template <class T, class... Args>
    T& EmplaceContext(Args&&... args) {
        auto value = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *value;
        ContextSlot(&kContextKind<T>) = std::move(value);
        return ref;
    }
    template <class T>
    T* Context() const {
        const char* kind = &kContextKind<std::remove_cv_t<T>>;
        for (const auto& [key, value] : context)
            if (key == kind) return static_cast<T*>(value.get());
        return nullptr;
    }
    template <class T>
    void EraseContext() {
        std::erase_if(context, [](const auto& entry) { return entry.first == &kContextKind<T>; });
    }

    EntityCommandBuffer& EndSimulationCommandBuffer() { return endSimulation; }
    float DeltaTime() const { return deltaTime; }
    void SetRunObserver(RunObserver observer) { runObserver = std::move(observer); }

private:
    std::shared_ptr<void>& ContextSlot(const char* kind) {
        for (auto& [key, value] : context)
            if (key == kind) return value;
        return context.emplace_back(kind, nullptr).second;
    }
    void Register(SystemPass pass, std::string name, std::unique_ptr<SystemBase> system, const char* kind);
    void RunSystem(SystemBase& system);

    EntityManager entities;
    EntityCommandBuffer endSimulation;
    std::vector<std::unique_ptr<SystemBase>> owned;
    std::vector<SystemBase*> simulation, presentation;
    std::unordered_map<const char*, SystemBase*> byType;
    // A handful of kinds, looked up many times a frame: a short list beats a hash.
    std::vector<std::pair<const char*, std::shared_ptr<void>>> context;
    RunObserver runObserver;
    float deltaTime = 0;
};

}  // namespace chainfall::platform
