#include "tools/bot_chains.h"

#include <algorithm>

namespace chainfall {
namespace {

constexpr int SearchBudget = 200000;  // path steps tried per search
constexpr int MinChain = 3;

template <class Visit>
void ForNeighbours(const ChainBoard& board, int cell, Visit&& visit) {
    const int x = cell % board.width, y = cell / board.width;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if ((dx || dy) && nx >= 0 && ny >= 0 && nx < board.width && ny < board.height)
                visit(nx + ny * board.width);
        }
}

// Depth-first over same-coloured neighbours from the given start cells, keeping the best path seen.
class ChainSearch {
public:
    explicit ChainSearch(const ChainBoard& board) : board(board), used(board.colors.size(), false) {}

    std::vector<int> Best(const std::vector<int>& starts) {
        for (int start : starts)
            if (budget > 0 && board.colors[size_t(start)] >= 0) Walk(start);
        return best.size() >= size_t(MinChain) ? best : std::vector<int>{};
    }

private:
    void Walk(int cell) {
        if (--budget < 0) return;
        used[size_t(cell)] = true;
        path.push_back(cell);
        goals += board.goalCells[size_t(cell)];
        if (path.size() > best.size() || (path.size() == best.size() && goals > bestGoals)) {
            best = path;
            bestGoals = goals;
        }
        ForNeighbours(board, cell, [&](int next) {
            if (!used[size_t(next)] && board.colors[size_t(next)] == board.colors[size_t(cell)]) Walk(next);
        });
        goals -= board.goalCells[size_t(cell)];
        path.pop_back();
        used[size_t(cell)] = false;
    }

    const ChainBoard& board;
    std::vector<bool> used;
    std::vector<int> path, best;
    int goals = 0, bestGoals = -1;
    int budget = SearchBudget;
};

// Goal cells first: under the search budget they are the ones surely tried.
std::vector<int> StartOrder(const ChainBoard& board, std::vector<int> cells) {
    std::stable_sort(cells.begin(), cells.end(),
                     [&](int a, int b) { return board.goalCells[size_t(a)] > board.goalCells[size_t(b)]; });
    return cells;
}

// The cells linked to `start` through tiles of its colour.
std::vector<int> Group(const ChainBoard& board, int start, std::vector<bool>& seen) {
    std::vector<int> group{start};
    seen[size_t(start)] = true;
    for (size_t i = 0; i < group.size(); ++i)
        ForNeighbours(board, group[i], [&](int next) {
            if (seen[size_t(next)] || board.colors[size_t(next)] != board.colors[size_t(start)]) return;
            seen[size_t(next)] = true;
            group.push_back(next);
        });
    return group;
}

int GoalCellsIn(const ChainBoard& board, const std::vector<int>& chain) {
    int count = 0;
    for (int cell : chain) count += board.goalCells[size_t(cell)];
    return count;
}

}  // namespace

std::vector<int> ChainFinder::Best(const ChainBoard& board) {
    std::vector<int> cells(board.colors.size());
    for (size_t i = 0; i < cells.size(); ++i) cells[i] = int(i);
    return ChainSearch(board).Best(StartOrder(board, std::move(cells)));
}

std::vector<std::vector<int>> ChainFinder::PerGroup(const ChainBoard& board) {
    std::vector<std::vector<int>> chains;
    std::vector<bool> seen(board.colors.size(), false);
    for (int cell = 0; cell < int(board.colors.size()); ++cell) {
        if (seen[size_t(cell)] || board.colors[size_t(cell)] < 0) continue;
        const std::vector<int> group = Group(board, cell, seen);
        if (group.size() < size_t(MinChain)) continue;
        std::vector<int> chain = ChainSearch(board).Best(StartOrder(board, group));
        if (!chain.empty()) chains.push_back(std::move(chain));
    }
    std::stable_sort(chains.begin(), chains.end(), [&](const auto& a, const auto& b) {
        if (a.size() != b.size()) return a.size() > b.size();
        return GoalCellsIn(board, a) > GoalCellsIn(board, b);
    });
    return chains;
}

}  // namespace chainfall
