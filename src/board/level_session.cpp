/*
 * Manages the life and state of one attempt: Start puts a fresh session in the world's context, Of
 * and Current find it, and End removes it. The score and move setters store the value before
 * raising their signal, dialog requests queue until taken, and the destructor kills the timers and
 * falls still held.
 */
#include "board/level_session.h"

#include <algorithm>
#include <utility>

#include "platform/ecs/world.h"
#include "platform/runtime/engine.h"

namespace chainfall {

// MovesLeft is declared before the record and extraMoves members and so is initialised first; its
// initialiser reads the parameters of the same names, not the unset members.
LevelSession::LevelSession(const LevelData& record, int extraMoves)
    : MovesLeft(record.Moves + extraMoves), record(record), extraMoves(extraMoves) {
    // Room for a turn's worth of timers and waiting boosters, so a turn grows nothing.
    timers.reserve(16);
    Turn.PendingBoosterTiles.reserve(8);
    Chain.SelectedTiles.reserve(8);
    Chain.LineSegments.reserve(8);
    Chain.SelectSegments.reserve(8);
}

LevelSession::~LevelSession() {
    for (platform::Sequence& timer : timers) timer.Kill();
    for (platform::Sequence& timer : Settle.Timers) timer.Kill();
    for (SettleState::Fall& fall : Settle.Falls) fall.Tween.Kill();
    SuggestSequence.Kill();
    TutorialSequence.Kill();
}

LevelSession* LevelSession::Of(const platform::World& world) {
    return world.Context<LevelSession>();
}

LevelSession* LevelSession::Current() {
    platform::World* world = platform::Engine::Current().world;
    return world ? Of(*world) : nullptr;
}

LevelSession& LevelSession::Start(platform::World& world, const LevelData& record, int extraMoves) {
    world.EraseContext<LevelSession>();
    return world.EmplaceContext<LevelSession>(record, extraMoves);
}

void LevelSession::End(platform::World& world) {
    world.EraseContext<LevelSession>();
}

int LevelSession::StarsFor(int score) const {
    // The highest threshold goes first: with 100, 200 and 300, a score of 250 fails this test and
    // earns 2 stars.
    if (score >= record.Star3Score) return 3;
    if (score >= record.Star2Score) return 2;
    if (score >= record.Star1Score) return 1;
    return 0;
}

void LevelSession::SetScore(int score) {
    Score = score;
    OnScoreChanged.Raise("score changed", score);
}

void LevelSession::SetMovesLeft(int moves) {
    MovesLeft = moves;
    OnMovesChanged.Raise("moves changed", moves);
}

void LevelSession::Bind(platform::Sequence timer) {
    // Dropping finished timers on each call keeps the list from growing throughout the attempt.
    std::erase_if(timers, [](const platform::Sequence& t) { return !t.IsActive(); });
    timers.push_back(std::move(timer));
}

void LevelSession::RequestDialog(LevelDialog dialog) {
    dialogRequests.push_back(dialog);
    OnDialogRequested.Raise("dialog requested");
}

std::vector<LevelDialog> LevelSession::TakeDialogRequests() {
    return std::exchange(dialogRequests, {});
}

}  // namespace chainfall
