#pragma once

#include <vector>

#include "board/board_data.h"
#include "pieces/falling_tile.h"
#include "platform/ecs/entity.h"
#include "platform/scene/component.h"

namespace chainfall::platform {
class EntityManager;
}

namespace chainfall {

// Behaviour of collectible visuals: a collectible that lands on the bottom of its column is
// collected (the landing rule lives with gravity, collectible_landing.cpp).
class Collectible final : public platform::Behaviour, public IFallingTile {
public:
    explicit Collectible(CollectibleType type = CollectibleType::Cake) : Type(type) {}
    CollectibleType Type;

    void OnTileFell() override;
    // True when every cell below `pos` in its column is a hole, or `pos` is on the last row.
    static bool IsBottomPosition(const TilePosition& pos, int width, int height,
                                 const std::vector<platform::Entity>& tileEntities,
                                 platform::EntityManager& entities);
};

}  // namespace chainfall
