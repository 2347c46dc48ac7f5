#include "app/greedy_player.h"

#include <cstdlib>

#include "board/board_data.h"
#include "board/level_session.h"
#include "platform/ecs/entity_manager.h"
#include "platform/input/input.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/camera.h"
#include "screens/game_screen.h"

namespace chainfall {
namespace {

constexpr int SearchBudget = 200000;  // path steps tried per turn

// Depth-first over same-coloured neighbours, keeping the longest path seen.
class ChainSearch {
public:
    ChainSearch(const BoardCells& board, platform::EntityManager& entities)
        : width(board.Width), height(board.Height), colors(size_t(board.Width * board.Height), -1) {
        for (size_t i = 0; i < colors.size() && i < board.TileEntities.size(); ++i) {
            const platform::Entity e = board.TileEntities[i];
            if (e.IsNull() || !entities.Exists(e)) continue;
            if (const TileData* tile = entities.TryGetComponentData<TileData>(e)) colors[i] = int(tile->Type);
        }
        used.assign(colors.size(), false);
    }

    std::vector<int> Longest() {
        for (int start = 0; start < int(colors.size()) && budget > 0; ++start) {
            if (colors[size_t(start)] < 0) continue;
            Walk(start);
        }
        return best.size() >= 3 ? best : std::vector<int>{};
    }

private:
    void Walk(int cell) {
        if (--budget < 0) return;
        used[size_t(cell)] = true;
        path.push_back(cell);
        if (path.size() > best.size()) best = path;
        const int x = cell % width, y = cell / width;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy, next = nx + ny * width;
                if ((dx || dy) && nx >= 0 && ny >= 0 && nx < width && ny < height && !used[size_t(next)] &&
                    colors[size_t(next)] == colors[size_t(cell)])
                    Walk(next);
            }
        }
        path.pop_back();
        used[size_t(cell)] = false;
    }

    int width, height;
    std::vector<int> colors;  // colour per cell, -1 where no tile can be linked
    std::vector<bool> used;
    std::vector<int> path, best;
    int budget = SearchBudget;
};

}  // namespace

std::vector<int> GreedyPlayer::LongestChain(const BoardCells& board, platform::EntityManager& entities) {
    return ChainSearch(board, entities).Longest();
}

// The cell's centre through the board camera, as the finger would touch it.
void GreedyPlayer::Touch(platform::Runtime& runtime, int cell, bool press) {
    const LevelSession* session = LevelSession::Of(runtime.GetWorld());
    const BoardCells* board = session ? &session->Board : nullptr;
    GameScreen* screen = GameScreen::Current();
    platform::Camera* camera = screen && screen->boardCamera ? screen->boardCamera : platform::Camera::Main();
    if (!board || !camera || cell < 0 || cell >= int(board->TilePositions.size())) return;
    const platform::Vec2 point = camera->WorldToScreen(board->TilePositions[size_t(cell)]);
    platform::Input& input = runtime.GetInput();
    if (press)
        input.Press(point);
    else
        input.MoveTo(point);
    runtime.Step();
}

void GreedyPlayer::Lift(platform::Runtime& runtime) {
    runtime.GetInput().Release();
    runtime.Step();
}

}  // namespace chainfall
