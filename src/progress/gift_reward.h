#pragma once

#include "board/game_configuration.h"

namespace chainfall {

class CoinsSystem;

// A gift waiting on a level's button ("level_gift_"{N} = 1). Opening it credits the reward and
// takes the gift away in one batch, so a relaunch finds it gone exactly when it was credited.
struct GiftReward {
    static bool IsWaiting(int level);
    // Answers false, crediting nothing, when no gift waits on `level`.
    static bool Open(int level, const PowerupItemConfig& reward, bool doubled, CoinsSystem& coins);
};

}  // namespace chainfall
