#pragma once

#include <vector>

#include "board/board_data.h"
#include "board/game_configuration.h"
#include "platform/ecs/entity.h"
#include "platform/ecs/system_base.h"

namespace chainfall {

// Makes the tile standing in a released chain's last plain cell a booster once the chain's fall
// has put it there. The kind follows from the chain's length and last step; a chain never gets a
// booster by chance.
class BoosterCreationSystem final : public platform::SystemBase {
public:
    // Enables the system with the running level's thresholds.
    void Initialize(const GameConfiguration& config);

    // The booster a chain of `matchSize` tiles whose last step went `direction` earns under
    // `config`. Star and Cross are tested before the regular threshold, so a Cross threshold
    // below the regular one still gives Cross.
    static BoosterType GetBoosterType(int matchSize, MoveDirection direction,
                                      const GameConfiguration& config);
    BoosterType GetBoosterType(int matchSize, MoveDirection direction) const {
        return GetBoosterType(matchSize, direction, gameConfig);
    }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    GameConfiguration gameConfig;
    std::vector<platform::Entity> requests;
};

}  // namespace chainfall
