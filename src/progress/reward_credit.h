#pragma once

#include "board/game_configuration.h"

namespace chainfall {

class CoinsSystem;

// Credits one reward: coins to the coin balance, anything else to its powerup stock. The caller
// holds the batch that makes the credit one write with the rest of the player's action.
void RewardPowerup(const PowerupItemConfig& item, CoinsSystem& coins);

// The same reward with twice its amount, for a watched ad.
PowerupItemConfig Doubled(const PowerupItemConfig& item);

}  // namespace chainfall
