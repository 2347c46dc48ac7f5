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

// The linked groups of three or more (cells in the order a breadth-first walk meets them), the
// goal cells in each, and the group of every cell (-1: in none of them).
struct Groups {
    std::vector<std::vector<int>> members;
    std::vector<int> goals;
    std::vector<int> of;

    explicit Groups(const ChainBoard& board) : of(board.colors.size(), -1) {
        std::vector<char> seen(board.colors.size(), 0);
        std::vector<int> group;
        group.reserve(board.colors.size());
        for (int cell = 0; cell < int(board.colors.size()); ++cell) {
            if (seen[size_t(cell)] || board.colors[size_t(cell)] < 0) continue;
            Walk(board, cell, seen, group);
            if (group.size() < size_t(MinChain)) continue;
            int goalCells = 0;
            for (int member : group) {
                of[size_t(member)] = int(members.size());
                goalCells += board.goalCells[size_t(member)];
            }
            members.push_back(group);
            goals.push_back(goalCells);
        }
    }

private:
    // The cells linked to `start` through tiles of its colour.
    static void Walk(const ChainBoard& board, int start, std::vector<char>& seen, std::vector<int>& group) {
        group.assign(1, start);
        seen[size_t(start)] = 1;
        for (size_t i = 0; i < group.size(); ++i)
            ForNeighbours(board, group[i], [&](int next) {
                if (seen[size_t(next)] || board.colors[size_t(next)] != board.colors[size_t(start)]) return;
                seen[size_t(next)] = 1;
                group.push_back(next);
            });
    }
};

// Depth-first over same-coloured neighbours within one linked group at a time, keeping the best
// path seen over all the groups searched. The neighbour lists are built once per board.
class ChainSearch {
public:
    explicit ChainSearch(const ChainBoard& board)
        : board(board), links(board.colors.size()), used(board.colors.size(), 0) {
        for (int cell = 0; cell < int(links.size()); ++cell)
            if (board.colors[size_t(cell)] >= 0)
                ForNeighbours(board, cell, [&](int next) {
                    if (board.colors[size_t(next)] == board.colors[size_t(cell)])
                        links[size_t(cell)].Add(next);
                });
    }

    // From each start in turn (the budget shared by all); a start whose group cannot hold a better
    // chain than the best found is skipped, and the search of a group ends once a chain takes
    // every cell of it, goal cells and all.
    std::vector<int> Best(const std::vector<int>& starts, const Groups& groups) {
        for (int start : starts) {
            if (budget <= 0) break;
            const int group = groups.of[size_t(start)];
            if (group < 0 || !CanImprove(groups.members[size_t(group)].size(), groups.goals[size_t(group)]))
                continue;
            complete = false;
            Walk(start);
        }
        return best.size() >= size_t(MinChain) ? best : std::vector<int>{};
    }

private:
    struct Links {
        int cells[8];
        int count = 0;
        void Add(int cell) { cells[count++] = cell; }
    };

    bool CanImprove(size_t size, int goals) {
        groupSize = size;
        groupGoals = goals;
        return groupSize > best.size() || (groupSize == best.size() && groupGoals > bestGoals);
    }

    void Walk(int cell) {
        if (--budget < 0 || complete) return;
        used[size_t(cell)] = 1;
        path.push_back(cell);
        goals += board.goalCells[size_t(cell)];
        if (path.size() > best.size() || (path.size() == best.size() && goals > bestGoals)) {
            best = path;
            bestGoals = goals;
            complete = best.size() == groupSize && bestGoals == groupGoals;
        }
        const Links& next = links[size_t(cell)];
        for (int i = 0; i < next.count; ++i)
            if (!used[size_t(next.cells[i])]) Walk(next.cells[i]);
        goals -= board.goalCells[size_t(cell)];
        path.pop_back();
        used[size_t(cell)] = 0;
    }

    const ChainBoard& board;
    std::vector<Links> links;
    std::vector<char> used;
    std::vector<int> path, best;
    int goals = 0, bestGoals = -1, groupGoals = 0;
    size_t groupSize = 0;
    bool complete = false;
    int budget = SearchBudget;
};

int GoalCellsIn(const ChainBoard& board, const std::vector<int>& chain) {
    int count = 0;
    for (int cell : chain) count += board.goalCells[size_t(cell)];
    return count;
}

// Goal cells first, then by index.
std::vector<int> StartOrder(const ChainBoard& board, std::vector<int> cells) {
    std::stable_sort(cells.begin(), cells.end(),
                     [&](int a, int b) { return board.goalCells[size_t(a)] > board.goalCells[size_t(b)]; });
    return cells;
}

}  // namespace

std::vector<int> ChainFinder::Best(const ChainBoard& board) {
    const Groups groups(board);
    std::vector<int> cells(board.colors.size());
    for (size_t i = 0; i < cells.size(); ++i) cells[i] = int(i);
    return ChainSearch(board).Best(StartOrder(board, std::move(cells)), groups);
}

std::vector<std::vector<int>> ChainFinder::PerGroup(const ChainBoard& board) {
    const Groups groups(board);
    std::vector<std::vector<int>> chains;
    for (const std::vector<int>& group : groups.members) {
        std::vector<int> chain = ChainSearch(board).Best(StartOrder(board, group), groups);
        if (!chain.empty()) chains.push_back(std::move(chain));
    }
    std::stable_sort(chains.begin(), chains.end(), [&](const auto& a, const auto& b) {
        if (a.size() != b.size()) return a.size() > b.size();
        return GoalCellsIn(board, a) > GoalCellsIn(board, b);
    });
    return chains;
}

}  // namespace chainfall
