/*
 * Handles each AddBoosterData request by deciding the booster its chain earned, putting it on the
 * entity's visual and removing the request. Initialize has to run first, since it supplies the
 * thresholds and enables the system.
 */
#include "systems/booster_creation_system.h"

#include "platform/ecs/world.h"
#include "systems/tile_utils.h"

namespace chainfall {

using platform::Entity;

void BoosterCreationSystem::OnCreate() {
    Enabled = false;
    RequireAnyForUpdate<AddBoosterData>();
}

void BoosterCreationSystem::Initialize(const GameConfiguration& config) {
    Enabled = true;
    gameConfig = config;
}

BoosterType BoosterCreationSystem::GetBoosterType(int matchSize, MoveDirection direction,
                                                  const GameConfiguration& config) {
    // Largest kind first, and direction matters only below both. With thresholds of 5, 7 and 9, a
    // chain of 8 gives Cross whatever its last step, while a chain of 6 takes its kind from that
    // step.
    if (matchSize >= config.NumTilesNeededForStarBooster) return BoosterType::Star;
    if (matchSize >= config.NumTilesNeededForCrossBooster) return BoosterType::Cross;
    if (matchSize < config.NumTilesNeededForRegularBooster) return BoosterType::Normal;
    switch (direction) {
        case MoveDirection::Horizontal:
            return BoosterType::Horizontal;
        case MoveDirection::Vertical:
            return BoosterType::Vertical;
        case MoveDirection::DiagonalLeft:
            return BoosterType::DiagonalLeft;
        case MoveDirection::DiagonalRight:
            return BoosterType::DiagonalRight;
    }
    return BoosterType::Normal;
}

// Every later settle of the turn asks with size 0, which never earns a booster.
void BoosterCreationSystem::OnUpdate() {
    auto& entities = Entities();
    requests = entities.With<AddBoosterData>();
    for (Entity e : requests) {
        platform::GameObject* visual = entities.GetLinkedObject(e);
        // Without a visual the request stays on the entity and is tried again in a later update.
        if (!visual) continue;
        const AddBoosterData request = entities.GetComponentData<AddBoosterData>(e);
        const BoosterType kind = GetBoosterType(request.MatchSize, request.MatchDirection);
        if (kind != BoosterType::Normal)
            TileUtils::AddBoosterToTile(*visual, kind, entities, CommandBuffer());
        // Removed even when no booster was earned, or the same request would be handled again on
        // the next update.
        CommandBuffer().RemoveComponent<AddBoosterData>(e);
    }
}

}  // namespace chainfall
