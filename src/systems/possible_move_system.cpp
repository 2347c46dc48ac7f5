#include "systems/possible_move_system.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <iterator>
#include <string>
#include <string_view>

#include "board/board_data.h"
#include "board/gameplay_constants.h"
#include "board/grid.h"
#include "board/level_session.h"
#include "platform/ecs/entity_command_buffer.h"
#include "platform/ecs/entity_manager.h"
#include "platform/ecs/world.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/guard.h"
#include "platform/services/log.h"
#include "platform/tween/tween_manager.h"
#include "systems/level_creation_system.h"
#include "systems/level_flow.h"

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

}  // namespace

// ---- scratch ----

void PossibleMoveScratch::Prepare(int boardWidth, int boardHeight) {
    if (boardWidth != width || boardHeight != height) {
        width = std::max(boardWidth, 0);
        height = std::max(boardHeight, 0);
        stride = width + 2;
        const int up = -stride, down = stride;
        const int order[8] = {up, down, -1, 1, up - 1, up + 1, down - 1, down + 1};
        std::copy(std::begin(order), std::end(order), offsets);
        const size_t framed = size_t(stride * (height + 2));
        colour.assign(framed, kNoColour);
        canStart.assign(framed, 0);
        cellIndex.assign(framed, -1);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) cellIndex[size_t(Framed(x, y))] = CellIndex(x, y, width);
        visited.assign(framed, 0);
        explored.assign(framed, 0);
        queue.reserve(framed);
        group.reserve(framed);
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
    LogSwapCount(Session->Turn.SwapCount);
    HintDue = false;
    Scratch->Prepare(Width, Height);
    ReadBoard();
    for (int y = 0; y < Scratch->height; ++y)
        for (int x = 0; x < Scratch->width; ++x) {
            const int cell = Scratch->Framed(x, y);
            if (!WorthFlooding(cell)) continue;
            if (Flood(cell, Scratch->group) >= GameplayConstants::NumTilesNeededForMatch) {
                OnMoveFound(Scratch->group);
                return;
            }
        }
    if (!Session->IsWon()) Ecb->CreateEntity(SwapTileEvent{});
}

// A cell already measured as part of a smaller group would give that group again, and a tile
// with no neighbour of its colour is a group of one.
bool PossibleMoveJob::WorthFlooding(int cell) const {
    const PossibleMoveScratch& s = *Scratch;
    return s.canStart[size_t(cell)] && s.explored[size_t(cell)] != s.searchStamp &&
           s.HasSameColourNeighbour(cell);
}

// One pass over the components; the floods then read plain arrays. A start without a colour
// tile has a group of 0, so only colour tiles are marked as starts.
void PossibleMoveJob::ReadBoard() {
    const std::vector<Entity>& tiles = *Tiles;
    for (int y = 0; y < Scratch->height; ++y)
        for (int x = 0; x < Scratch->width; ++x) {
            const size_t idx = size_t(CellIndex(x, y, Scratch->width));
            const size_t cell = size_t(Scratch->Framed(x, y));
            const Entity e = idx < tiles.size() ? tiles[idx] : Entity::Null();
            const TileData* data = e.IsNull() ? nullptr : Entities->TryGetComponentData<TileData>(e);
            Scratch->colour[cell] = data ? int8_t(data->Type) : PossibleMoveScratch::kNoColour;
            Scratch->canStart[cell] =
                data && !Entities->HasComponent<HoleSlotData>(e) && !Entities->HasComponent<BlockerData>(e);
        }
}

int PossibleMoveJob::CheckTile(int startIdx, std::vector<int32_t>& possibleMove) {
    const int width = Scratch->width;
    if (startIdx < 0 || width <= 0 || startIdx >= width * Scratch->height) {
        possibleMove.assign(1, startIdx);
        return 0;
    }
    return Flood(Scratch->Framed(CellColumn(startIdx, width), CellRow(startIdx, width)), possibleMove);
}

// Breadth first from a framed cell. Only the start is tested for holes and blockers: the flood
// goes through every tile of the colour, held ones included.
int PossibleMoveJob::Flood(int framedStart, std::vector<int32_t>& possibleMove) {
    PossibleMoveScratch& s = *Scratch;
    possibleMove.assign(1, s.cellIndex[size_t(framedStart)]);
    const int8_t colour = s.colour[size_t(framedStart)];
    if (colour == PossibleMoveScratch::kNoColour) return 0;
    s.queue.assign(1, framedStart);
    const uint32_t stamp = s.NextFlood();
    for (size_t head = 0; head < s.queue.size(); ++head) {
        const int cell = s.queue[head];
        s.visited[size_t(cell)] = stamp;
        for (const int offset : s.offsets) {
            const size_t n = size_t(cell + offset);
            if (s.visited[n] == stamp) continue;
            s.visited[n] = stamp;
            if (s.colour[n] != colour) continue;
            s.queue.push_back(int32_t(n));
            possibleMove.push_back(s.cellIndex[n]);
        }
    }
    for (const int32_t cell : s.queue) s.explored[size_t(cell)] = s.searchStamp;
    return int(possibleMove.size());
}

// During a tutorial and after a win a move is enough: no hint, and the count stays.
void PossibleMoveJob::OnMoveFound(const std::vector<int32_t>& group) {
    if (Session->IsTutorial || Session->IsWon()) return;
    Session->Turn.SwapCount = 0;
    // Room for the largest group the board can hold: a bigger group later grows nothing mid-turn.
    std::vector<int32_t>& hint = Session->SuggestIndexes;
    hint.reserve(size_t(std::max(Width, 0)) * size_t(std::max(Height, 0)));
    hint.assign(group.begin(), group.end());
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
    LevelSession* session = LevelSession::Of(GetWorld());
    if (!session) return;
    // The tags of a reshuffle under way wait for it to finish.
    if (session->Turn.IsSwapping) return;
    DestroyCheckTags();
    if (session->Turn.SwapCount <= GameplayConstants::GameOverSwapCount)
        FindPossibleMove();
    else
        LevelFlow::OfferRestart(*session);
}

void PossibleMoveSystem::DestroyCheckTags() {
    platform::EntityManager& entities = Entities();
    const std::vector<Entity>& tags = entities.With<CheckPossibleMoveTag>();
    while (!tags.empty()) entities.DestroyEntity(tags.back());
}

void PossibleMoveSystem::FindPossibleMove() {
    LevelSession* session = LevelSession::Of(GetWorld());
    if (!session) return;
    BoardCells* board = &session->Board;
    PossibleMoveJob job;
    job.Session = session;
    job.Ecb = &EndSimulationCommandBuffer();
    job.Tiles = &board->TileEntities;
    job.Width = board->Width;
    job.Height = board->Height;
    job.Entities = &Entities();
    job.Scratch = &scratch;
    // The last search's hint timer never fires. It is killed only once the new one exists, so the
    // new timer cannot take the old one's slot in this frame (the tween manager would then
    // advance it twice per frame).
    platform::Sequence previous = session->SuggestSequence;
    job.Execute();
    if (job.HintDue) ArmHint(*session);
    previous.Kill();
}

void PossibleMoveSystem::ArmHint(LevelSession& session) {
    platform::TweenManager* tweens = platform::Engine::Current().tweens;
    // An ended level's board takes no move, so nothing on it is worth hinting.
    if (!tweens || session.IsOver()) return;
    session.SuggestSequence = tweens->Delay(GameplayConstants::SuggetionDelay, [this] { OnHintDue(); });
}

void PossibleMoveSystem::OnHintDue() {
    platform::Guard("PossibleMoveSystem: showing the hint", [this] {
        LevelSession* session = LevelSession::Of(GetWorld());
        if (!session || session->IsOver()) return;
        session->Turn.InputLocked = false;
        hint.Show(GetWorld(), session->SuggestIndexes);
    });
}

}  // namespace chainfall
