#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "tools/bot_play.h"

namespace chainfall {

class BotGame;

// Picks the next swipe on a board at rest; empty when it sees no chain of three.
class BotPlayer {
public:
    virtual ~BotPlayer() = default;
    virtual std::vector<int> Choose(BotGame& game) = 0;

    // seed: the play's, for whatever the player draws itself.
    static std::unique_ptr<BotPlayer> Make(BotPlayerKind kind, uint32_t seed);
};

// How far the attempt has come: the share of each goal done, summed over the goals, then the score.
struct GoalProgress {
    double done = 0;
    int score = 0;
    bool operator>(const GoalProgress& other) const {
        return done != other.done ? done > other.done : score > other.score;
    }
};
GoalProgress ProgressOf(BotGame& game);

}  // namespace chainfall
