#include "systems/possible_move_system.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <string>
#include <string_view>

#include "board/board_data.h"
#include "board/game_state.h"
#include "board/gameplay_constants.h"
#include "board/grid.h"
#include "platform/ecs/entity_command_buffer.h"
#include "platform/ecs/entity_manager.h"
#include "platform/ecs/world.h"
#include "platform/runtime/engine.h"
#include "platform/services/log.h"
#include "platform/tween/tween_manager.h"
#include "screens/game_screen.h"
#include "systems/level_creation_system.h"
#include "systems/player_input_system.h"

namespace chainfall {

using platform::Entity;

namespace {

// Written without building a string: the search runs after every turn and allocates nothing.
void LogSwapCount(int32_t swapCount) {
    static constexpr std::string_view prefix = "<color=yellow>Check possible move, swap count: </color>";
    char line[prefix.size() + 12];
    prefix.copy(line, prefix.size());
    const auto end = std::to_chars(line + prefix.size(), line + sizeof line, swapCount).ptr;
    platform::Log::Info(std::string_view(line, size_t(end - line)));
}

// The 8 surrounding cells in the order up, down, left, right, then the four diagonals.
constexpr int kNeighbourX[] = {0, 0, -1, 1, -1, 1, -1, 1};
constexpr int kNeighbourY[] = {-1, 1, 0, 0, -1, -1, 1, 1};

}  // namespace

// ---- scratch ----

void PossibleMoveScratch::Prepare(size_t cells) {
    if (colour.size() != cells) {
        colour.assign(cells, kNoColour);
        canStart.assign(cells, 0);
        visited.assign(cells, 0);
        explored.assign(cells, 0);
        group.reserve(cells);
        floodStamp = searchStamp = 0;
    }
    if (++searchStamp == 0) {  // wrapped: old stamps could read as current
        std::fill(explored.begin(), explored.end(), 0);
        searchStamp = 1;
    }
}

uint32_t PossibleMoveScratch::NextFlood() {
    if (++floodStamp == 0) {
        std::fill(visited.begin(), visited.end(), 0);
        floodStamp = 1;
    }
    return floodStamp;
}

// ---- the search ----

void PossibleMoveJob::Execute() {
    LogSwapCount(GameState::SwapCount);
    HintDue = false;
    const size_t cells = Tiles->size();
    Scratch->Prepare(cells);
    ReadBoard();
    for (size_t idx = 0; idx < cells; ++idx) {
        // A cell already measured as part of a smaller group gives that same group again.
        if (!Scratch->canStart[idx] || Scratch->explored[idx] == Scratch->searchStamp) continue;
        if (CheckTile(int(idx), Scratch->group) >= GameplayConstants::NumTilesNeededForMatch) {
            OnMoveFound(Scratch->group);
            return;
        }
    }
    if (!GameState::IsPlayerWon) Ecb->CreateEntity(SwapTileEvent{});
}

// One pass over the components; the floods then read plain arrays.
void PossibleMoveJob::ReadBoard() {
    const std::vector<Entity>& tiles = *Tiles;
    for (size_t idx = 0; idx < tiles.size(); ++idx) {
        const Entity e = tiles[idx];
        const TileData* data = e.IsNull() ? nullptr : Entities->TryGetComponentData<TileData>(e);
        Scratch->colour[idx] = data ? int8_t(data->Type) : PossibleMoveScratch::kNoColour;
        Scratch->canStart[idx] = !e.IsNull() && !Entities->HasComponent<HoleSlotData>(e) &&
                                 !Entities->HasComponent<BlockerData>(e);
    }
}

// Breadth first; the group itself is the queue. Only the start is tested for holes and
// blockers: the flood goes through every tile of the colour, held ones included.
int PossibleMoveJob::CheckTile(int startIdx, std::vector<int32_t>& possibleMove) {
    possibleMove.clear();
    possibleMove.push_back(startIdx);
    const int8_t colour = Scratch->colour[size_t(startIdx)];
    if (colour == PossibleMoveScratch::kNoColour || Width <= 0) return 0;
    const uint32_t stamp = Scratch->NextFlood();
    std::vector<uint32_t>& visited = Scratch->visited;
    for (size_t head = 0; head < possibleMove.size(); ++head) {
        const int cell = possibleMove[head];
        visited[size_t(cell)] = stamp;
        const int x = CellColumn(cell, Width);
        const int y = CellRow(cell, Width);
        for (int k = 0; k < 8; ++k) {
            const int nx = x + kNeighbourX[k];
            const int ny = y + kNeighbourY[k];
            if (!InBoard(nx, ny, Width, Height)) continue;
            const size_t n = size_t(CellIndex(nx, ny, Width));
            if (n >= visited.size() || visited[n] == stamp) continue;
            visited[n] = stamp;
            if (Scratch->colour[n] == colour) possibleMove.push_back(int32_t(n));
        }
    }
    for (const int32_t cell : possibleMove) Scratch->explored[size_t(cell)] = Scratch->searchStamp;
    return int(possibleMove.size());
}

// During a tutorial and after a win a move is enough: no hint, and the count stays.
void PossibleMoveJob::OnMoveFound(const std::vector<int32_t>& group) {
    if (GameState::IsTutorial || GameState::IsPlayerWon) return;
    GameState::SwapCount = 0;
    GameState::SuggestIndexes.assign(group.begin(), group.end());
    HintDue = true;
}

// ---- the system ----

void PossibleMoveSystem::OnCreate() {
    Enabled = false;
    RequireAnyForUpdate<MatchEndEvent>();
    RequireAnyForUpdate<CheckPossibleMoveTag>();
}

void PossibleMoveSystem::OnUpdate() {
    platform::Log::Info("<color=green> Update possible move</color>");
    // The tags of a reshuffle under way wait for it to finish.
    if (GameState::IsSwapping) return;
    DestroyCheckTags();
    if (GameState::SwapCount <= GameplayConstants::GameOverSwapCount) {
        FindPossibleMove();
    } else if (GameScreen* screen = GameScreen::Current()) {
        screen->OpenCantFindPossible();
    }
}

void PossibleMoveSystem::DestroyCheckTags() {
    platform::EntityManager& entities = Entities();
    const std::vector<Entity>& tags = entities.With<CheckPossibleMoveTag>();
    while (!tags.empty()) entities.DestroyEntity(tags.back());
}

void PossibleMoveSystem::FindPossibleMove() {
    LevelCreationSystem* board = Board();
    if (!board) return;
    PossibleMoveJob job;
    job.Ecb = &EndSimulationCommandBuffer();
    job.Tiles = &board->TileEntities;
    job.Width = board->Width;
    job.Height = board->Height;
    job.Entities = &Entities();
    job.Scratch = &scratch;
    // The last search's hint timer never fires. It is killed only once the new one exists: the
    // tween manager would advance a slot freed and taken again in the same frame twice per frame.
    platform::Sequence previous = GameState::SuggestSequence;
    job.Execute();
    if (job.HintDue) ArmHint();
    previous.Kill();
}

void PossibleMoveSystem::ArmHint() {
    platform::TweenManager* tweens = platform::Engine::Current().tweens;
    if (!tweens) return;
    GameState::SuggestSequence = tweens->Delay(GameplayConstants::SuggetionDelay, [this] { OnHintDue(); });
}

void PossibleMoveSystem::OnHintDue() {
    try {
        if (PlayerInputSystem* input = Input()) input->UnlockInput();
        hint.Show(GetWorld(), GameState::SuggestIndexes);
    } catch (const std::exception& error) {
        platform::Log::Error(std::string("PossibleMoveSystem: showing the hint failed: ") + error.what());
    }
}

LevelCreationSystem* PossibleMoveSystem::Board() {
    if (!_levelCreationSystem) _levelCreationSystem = GetWorld().GetSystem<LevelCreationSystem>();
    return _levelCreationSystem;
}

PlayerInputSystem* PossibleMoveSystem::Input() {
    if (!_inputSystem) _inputSystem = GetWorld().GetSystem<PlayerInputSystem>();
    return _inputSystem;
}

}  // namespace chainfall
