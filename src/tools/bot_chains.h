#pragma once

#include <vector>

namespace chainfall::platform {
class EntityManager;
}  // namespace chainfall::platform

namespace chainfall {

struct BoardCells;
class LevelSession;

// What a chain search sees of the board: the colour of each cell a chain can link (-1 where none)
// and the cells whose clearing serves a goal.
struct ChainBoard {
    int width = 0, height = 0;
    std::vector<int> colors;
    std::vector<char> goalCells;

    static ChainBoard Of(const BoardCells& board, platform::EntityManager& entities);
    // With the goal cells of the session's goals marked.
    static ChainBoard Of(const LevelSession& session, platform::EntityManager& entities);
};

// Chains of tiles of one colour, each step to one of the eight neighbours, no cell twice, as cell
// indices in the order a finger draws them. The search is bounded per call, so on a board of one
// colour it settles for a long chain rather than the longest.
class ChainFinder {
public:
    // The longest chain; of equally long ones, the one through most goal cells. Empty when no chain
    // of three exists.
    static std::vector<int> Best(const ChainBoard& board);
    // The best chain of each group of linked tiles of one colour that holds three or more, best first.
    static std::vector<std::vector<int>> PerGroup(const ChainBoard& board);
};

}  // namespace chainfall
