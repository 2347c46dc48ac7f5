/*
 * Takes collectibles that came to rest at the bottom of their column off the board. OnUpdate
 * gathers the tagged entities and passes each to Land, which checks the column with
 * IsBottomPosition and then the cell table before it destroys anything and asks for gravity.
 */
#include "systems/collectible_landing_system.h"

#include "audio/sound_manager.h"
#include "board/level_session.h"
#include "platform/ecs/entity_manager.h"
#include "platform/ecs/world.h"
#include "systems/tile_utils.h"

namespace chainfall {

using platform::Entity;

void CollectibleLandingSystem::Initialize() {
    Enabled = true;
}

void CollectibleLandingSystem::OnCreate() {
    Enabled = false;
    RequireAnyForUpdate<LandedTag>();
    landed.reserve(8);
}

bool CollectibleLandingSystem::IsBottomPosition(const TilePosition& pos, int width, int height,
                                                const std::vector<Entity>& tileEntities,
                                                platform::EntityManager& entities) {
    // On a board 7 wide and 9 high, (2, 7) tests only y = 8, index 2 + 8 * 7 = 58. From row 8 the
    // loop makes no turn and the answer is true.
    for (int y = pos.Y + 1; y < height; ++y) {
        const int idx = pos.X + y * width;
        // An empty cell below counts as ground to fall onto, not as the bottom.
        if (idx < 0 || idx >= int(tileEntities.size())) return false;
        if (!entities.HasComponent<HoleSlotData>(tileEntities[size_t(idx)])) return false;
    }
    return true;
}

void CollectibleLandingSystem::OnUpdate() {
    auto& entities = Entities();
    // Held in a list of its own, since the loop removes the very tag the query matches on.
    landed = entities.With<LandedTag>();
    for (Entity e : landed) {
        // The tag goes whether or not the collectible leaves the board, so one landing is judged
        // once.
        entities.RemoveComponent<LandedTag>(e);
        Land(e);
    }
}

void CollectibleLandingSystem::Land(Entity e) {
    LevelSession* session = LevelSession::Of(GetWorld());
    if (!session) return;
    BoardCells& board = session->Board;
    auto& entities = Entities();
    const TilePosition* pos = entities.TryGetComponentData<TilePosition>(e);
    if (!pos || !IsBottomPosition(*pos, board.Width, board.Height, board.TileEntities, entities)) return;
    const int idx = pos->X + pos->Y * board.Width;
    // Only the collectible the board holds in that cell is taken off it.
    if (idx < 0 || idx >= int(board.TileEntities.size()) || board.TileEntities[size_t(idx)] != e) return;

    // Nothing in this system unlocks the input again.
    session->Turn.InputLocked = true;
    TileUtils::DestroyTile(idx, board.TileEntities, board.TileGos, board.Slots, session->Scene.Particles,
                           true);
    // During a booster explosion the explosion's own gravity request settles the board.
    if (!session->Turn.IsBoosterExploding)
        entities.CreateEntity(ApplyGravityData{0, 0, MoveDirection::Vertical});
    if (SoundManager* sounds = SoundManager::Instance()) sounds->Play("Collectable");
}

}  // namespace chainfall
