#pragma once

#include <vector>

#include "board/board_data.h"
#include "platform/ecs/entity.h"
#include "platform/ecs/system_base.h"

namespace chainfall::platform {
class EntityManager;
}

namespace chainfall {

// A collectible that comes to rest on the bottom of its column (the last row, or nothing but
// holes below it) leaves the board, and the board settles again. The fall animation tags each
// collectible that lands.
class CollectibleLandingSystem final : public platform::SystemBase {
public:
    void Initialize();

    // True when every cell below `pos` in its column is a hole, or `pos` is on the last row.
    static bool IsBottomPosition(const TilePosition& pos, int width, int height,
                                 const std::vector<platform::Entity>& tileEntities,
                                 platform::EntityManager& entities);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Land(platform::Entity e);

    std::vector<platform::Entity> landed;
};

}  // namespace chainfall
