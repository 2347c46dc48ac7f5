#include "tools/bot_chains.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace chainfall {
namespace {

// Rows top to bottom: a letter is a tile of that colour, '.' a cell no chain links; an upper-case
// letter is a goal cell.
ChainBoard BoardOf(const std::vector<std::string>& rows) {
    ChainBoard board;
    board.height = int(rows.size());
    board.width = int(rows.front().size());
    for (const std::string& row : rows)
        for (char c : row) {
            board.colors.push_back(c == '.' ? -1 : std::tolower(c) - 'a');
            board.goalCells.push_back(std::isupper(c) ? 1 : 0);
        }
    return board;
}

// A chain a finger can draw: one colour, each step to one of the eight neighbours, no cell twice.
void ExpectDrawable(const ChainBoard& board, const std::vector<int>& chain) {
    std::set<int> seen;
    for (size_t i = 0; i < chain.size(); ++i) {
        const int cell = chain[i];
        EXPECT_TRUE(seen.insert(cell).second) << "cell " << cell << " twice";
        EXPECT_EQ(board.colors[size_t(cell)], board.colors[size_t(chain.front())]);
        if (i == 0) continue;
        const int prev = chain[i - 1];
        EXPECT_LE(std::abs(cell % board.width - prev % board.width), 1) << "step " << i;
        EXPECT_LE(std::abs(cell / board.width - prev / board.width), 1) << "step " << i;
    }
}

int GoalsIn(const ChainBoard& board, const std::vector<int>& chain) {
    int goals = 0;
    for (int cell : chain) goals += board.goalCells[size_t(cell)];
    return goals;
}

TEST(ChainFinder, TheBestChainIsTheLongestThenTheOneThroughMostGoalCells) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        size_t length;  // 0: no chain
        int goals;
        char color;
    };
    const Case cases[] = {
        {"longest wins", {"aab.", "a.bb", "..b."}, 4, 0, 'b'},
        {"a tie goes to goal cells", {"aa.bb", "a...B"}, 3, 1, 'b'},
        {"goal cells never beat length", {"AA.bb", "A..bb"}, 4, 0, 'b'},
        {"diagonals link", {"a..", ".a.", "..a"}, 3, 0, 'a'},
        {"a winding group is taken whole", {"aaa", "..a", "aaa"}, 7, 0, 'a'},
        {"pairs and gaps make none", {"aa.a", "bb.b"}, 0, 0, 'a'},
        {"a gap cell does not link", {"a.a", "...", "a.a"}, 0, 0, 'a'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChainBoard board = BoardOf(c.rows);
        const std::vector<int> chain = ChainFinder::Best(board);
        ASSERT_EQ(chain.size(), c.length);
        if (chain.empty()) continue;
        ExpectDrawable(board, chain);
        EXPECT_EQ(GoalsIn(board, chain), c.goals);
        EXPECT_EQ(board.colors[size_t(chain.front())], c.color - 'a');
    }
}

// One chain for each linked group of three or more, best first; the lookahead tries them in turn.
TEST(ChainFinder, PerGroupGivesEachGroupItsBestChainBestFirst) {
    const ChainBoard board = BoardOf({"aa.bbb", "a..b..", "cc..dD", "c....d"});
    const std::vector<std::vector<int>> chains = ChainFinder::PerGroup(board);
    ASSERT_EQ(chains.size(), 4u);
    std::set<int> colors;
    for (const std::vector<int>& chain : chains) {
        ExpectDrawable(board, chain);
        colors.insert(board.colors[size_t(chain.front())]);
    }
    EXPECT_EQ(colors.size(), 4u) << "one chain per group";
    EXPECT_EQ(chains[0].size(), 4u);
    EXPECT_EQ(board.colors[size_t(chains[0].front())], 'b' - 'a');
    EXPECT_EQ(board.colors[size_t(chains[1].front())], 'd' - 'a')
        << "of the threes, the one with a goal cell";
    EXPECT_EQ(chains[1].size(), 3u);
    EXPECT_EQ(chains[3].size(), 3u);
}

}  // namespace
}  // namespace chainfall
