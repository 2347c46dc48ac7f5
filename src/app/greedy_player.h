#pragma once

#include <cstddef>
#include <vector>

namespace chainfall::platform {
class EntityManager;
class Runtime;
}  // namespace chainfall::platform

namespace chainfall {

struct BoardCells;

// A simple player for runs without a display: each turn it swipes the longest chain of one
// colour on the board, through the same touch path a finger takes.
class GreedyPlayer {
public:
    // Cell indices of a longest chain of tiles of one colour, each step to one of the eight
    // neighbours, no cell twice; empty when no chain of three exists. The search is bounded, so
    // on a board of one colour it settles for a long chain rather than the longest.
    static std::vector<int> LongestChain(const BoardCells& board, platform::EntityManager& entities);

    // Presses the first cell, drags through the others (one frame each) and lifts. With
    // beforeRelease, calls it on the frame before the finger lifts (the chain fully drawn).
    template <class BeforeRelease>
    static void Swipe(platform::Runtime& runtime, const std::vector<int>& cells,
                      BeforeRelease&& beforeRelease);
    static void Swipe(platform::Runtime& runtime, const std::vector<int>& cells) {
        Swipe(runtime, cells, [] {});
    }

private:
    static void Touch(platform::Runtime& runtime, int cell, bool press);
    static void Lift(platform::Runtime& runtime);
};

template <class BeforeRelease>
void GreedyPlayer::Swipe(platform::Runtime& runtime, const std::vector<int>& cells,
                         BeforeRelease&& beforeRelease) {
    for (std::size_t i = 0; i < cells.size(); ++i) Touch(runtime, cells[i], i == 0);
    beforeRelease();
    Lift(runtime);
}

}  // namespace chainfall
