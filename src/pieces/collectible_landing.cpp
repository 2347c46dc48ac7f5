// The collectible's landing: one that comes to rest on the bottom of its column (the last row, or
// nothing but holes below it) leaves the board and the board settles again.
#include <exception>
#include <string>

#include "audio/sound_manager.h"
#include "pieces/collectible.h"
#include "pieces/tile.h"
#include "platform/ecs/entity_manager.h"
#include "platform/ecs/world.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "screens/game_screen.h"
#include "systems/level_creation_system.h"
#include "systems/player_input_system.h"
#include "systems/tile_utils.h"

namespace chainfall {

using platform::Entity;

bool Collectible::IsBottomPosition(const TilePosition& pos, int width, int height,
                                   const std::vector<Entity>& tileEntities,
                                   platform::EntityManager& entities) {
    for (int y = pos.Y + 1; y < height; ++y) {
        const int idx = pos.X + y * width;
        // An empty cell below counts as ground to fall onto, not as the bottom.
        if (idx < 0 || idx >= int(tileEntities.size())) return false;
        if (!entities.HasComponent<HoleSlotData>(tileEntities[size_t(idx)])) return false;
    }
    return true;
}

void Collectible::OnTileFell() {
    platform::World* world = platform::Engine::Current().world;
    LevelCreationSystem* board = world ? world->GetSystem<LevelCreationSystem>() : nullptr;
    if (!board) return;
    auto& entities = world->Entities();
    const Entity e = EntityOf(Object());
    const TilePosition* pos = entities.TryGetComponentData<TilePosition>(e);
    if (!pos || !IsBottomPosition(*pos, board->Width, board->Height, board->TileEntities, entities)) return;
    const int idx = pos->X + pos->Y * board->Width;
    // Only the collectible the board holds in that cell is taken off it.
    if (idx < 0 || idx >= int(board->TileEntities.size()) || board->TileEntities[size_t(idx)] != e) return;

    PlayerInputSystem* input = world->GetSystem<PlayerInputSystem>();
    if (input) input->LockInput();
    GameScreen* screen = GameScreen::Current();
    TileUtils::DestroyTile(idx, board->TileEntities, board->TileGos, board->Slots,
                           screen ? screen->particlePools : nullptr, true);
    // During a booster explosion the explosion's own gravity request settles the board.
    if (!input || !input->IsBoosterExploding())
        entities.CreateEntity(ApplyGravityData{0, 0, MoveDirection::Vertical});
    if (SoundManager* sounds = SoundManager::Instance()) sounds->Play("Collectable");
}

}  // namespace chainfall
