#pragma once

namespace chainfall {

struct GameConfiguration;

// The lives store over "num_lives": every change leaves 0 to MaxLives. The regeneration timer
// (CheckForFreeLives) builds on it.
class LivesSystem {
public:
    static int Lives();
    static void AddLife(const GameConfiguration& config);
    static void RemoveLife(const GameConfiguration& config);
    static void Refill(const GameConfiguration& config);
    static void SetLives(const GameConfiguration& config, int lives);
    // A first run has no stored lives yet: it starts with a full set.
    static void StoreFullWhenAbsent(const GameConfiguration& config);
};

}  // namespace chainfall
