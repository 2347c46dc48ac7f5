/*
 * Queues entity changes as small records, each a function pointer with a target and an offset into
 * one shared byte array, so a single list can hold commands for different component types. The
 * public templates pick the matching Apply function, Push and PushComponent record it, and
 * Playback calls the functions in order. CreateEntity returns no handle, because the entity exists
 * only once playback reaches its command.
 */
#pragma once

#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/ecs/entity_manager.h"

namespace chainfall::platform {

// Records structural changes and plays them back later, in recording order. Component values are
// copied into one byte arena, so a warmed-up buffer records without allocating.
class EntityCommandBuffer {
public:
    template <ComponentData... C>
    void CreateEntity(const C&... components) {
        // The create command must come before its components: at playback it fills Created, which
        // the ApplySetOnCreated commands after it read. CreateEntity(a, b) thus records three
        // commands.
        Push(&ApplyCreate, 0, static_cast<uint32_t>(sizeof...(C)));
        (PushComponent(Entity::Null(), components, &ApplySetOnCreated<C>), ...);
    }
    void DestroyEntity(Entity e) { Push(&ApplyDestroy, 0, 0, e); }
    template <ComponentData C>
    void SetComponent(Entity e, const C& value = C{}) {
        PushComponent(e, value, &ApplySet<C>);
    }
    template <ComponentData C>
    void AddComponent(Entity e, const C& value = C{}) {
        SetComponent(e, value);
    }
    template <ComponentData C>
    void RemoveComponent(Entity e) {
        Push(&ApplyRemove<C>, 0, 0, e);
    }

    // Room for that many more commands and component bytes: a recorder that knows the size of
    // its burst (one command per board cell) records it without allocating.
    void Reserve(size_t moreCommands, size_t moreBytes) {
        commands.reserve(commands.size() + moreCommands);
        arena.reserve(arena.size() + moreBytes);
    }

    void Playback(EntityManager& entities);
    bool Empty() const { return commands.empty(); }
    size_t Size() const { return commands.size(); }
    void Clear();

private:
    struct PlaybackState {
        EntityManager& Entities;
        Entity Created;
    };
    using Apply = void (*)(PlaybackState&, Entity, const std::byte*);
    struct Command {
        Apply Fn;
        Entity Target;
        // An offset and not a pointer, because the arena may move in memory when it grows during
        // recording.
        uint32_t Offset;
        uint32_t Extra;
    };

    void Push(Apply fn, uint32_t offset, uint32_t extra, Entity target = Entity::Null()) {
        commands.push_back({fn, target, offset, extra});
    }
    template <class C>
    void PushComponent(Entity target, const C& value, Apply fn) {
        const size_t align = alignof(C) < alignof(std::max_align_t) ? alignof(C) : alignof(std::max_align_t);
        // Rounds the end of the arena up to a multiple of the alignment: with 5 bytes used and an
        // alignment of 4, (5 + 3) / 4 * 4 = 8.
        size_t offset = (arena.size() + align - 1) / align * align;
        arena.resize(offset + sizeof(C));
        std::memcpy(arena.data() + offset, &value, sizeof(C));
        Push(fn, uint32_t(offset), 0, target);
    }
    template <class C>
    static C Read(const std::byte* bytes) {
        // Copying into a real C avoids treating raw arena bytes as an object; it is valid because
        // components are trivially copyable.
        C value;
        std::memcpy(&value, bytes, sizeof(C));
        return value;
    }

    static void ApplyCreate(PlaybackState& s, Entity, const std::byte*) {
        s.Created = s.Entities.CreateEntity();
    }
    static void ApplyDestroy(PlaybackState& s, Entity e, const std::byte*) { s.Entities.DestroyEntity(e); }
    template <class C>
    static void ApplySetOnCreated(PlaybackState& s, Entity, const std::byte* bytes) {
        s.Entities.SetComponentData(s.Created, Read<C>(bytes));
    }
    template <class C>
    static void ApplySet(PlaybackState& s, Entity e, const std::byte* bytes) {
        s.Entities.SetComponentData(e, Read<C>(bytes));
    }
    template <class C>
    static void ApplyRemove(PlaybackState& s, Entity e, const std::byte*) {
        s.Entities.RemoveComponent<C>(e);
    }

    std::vector<Command> commands;
    std::vector<std::byte> arena;
};

}  // namespace chainfall::platform
