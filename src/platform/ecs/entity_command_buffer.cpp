#include "platform/ecs/entity_command_buffer.h"

namespace chainfall::platform {

void EntityCommandBuffer::Playback(EntityManager& entities) {
    // Commands never record into the buffer being played; it is empty again afterwards.
    PlaybackState state{entities, Entity::Null()};
    for (size_t i = 0; i < commands.size(); ++i) {
        const Command& c = commands[i];
        c.Fn(state, c.Target, arena.data() + c.Offset);
    }
    Clear();
}

void EntityCommandBuffer::Clear() {
    commands.clear();
    arena.clear();
}

}  // namespace chainfall::platform
