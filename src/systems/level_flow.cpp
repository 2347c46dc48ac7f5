/*
 * Decides how a level goes on or ends: won, lost, stuck, in its closing award or short of jelly.
 * The functions keep nothing between calls; the outcome, the moves and the offers already made
 * live in the LevelSession passed in. Results leave as dialog requests on the session, or as
 * components and event entities that set off boosters. JudgeLevel is the entry for the general
 * verdict and hands over to AdvanceEndGameSequence while an award runs, whereas OnJellyDestroyed
 * judges the jelly goal by itself.
 */
#include "systems/level_flow.h"

#include <vector>

#include "board/board_data.h"
#include "board/gameplay_constants.h"
#include "board/level_session.h"
#include "platform/ecs/world.h"
#include "platform/runtime/engine.h"
#include "platform/services/log.h"
#include "platform/services/random.h"
#include "systems/level_creation_system.h"
#include "systems/suggestion_hint.h"
#include "systems/tile_utils.h"

namespace chainfall {

// The order of the tests is the rule: goals come before moves, so meeting them with the last move
// wins, and being stuck counts only while moves remain.
void LevelFlow::JudgeLevel(LevelSession& session, platform::World& world) {
    if (session.IsAwarding()) return AdvanceEndGameSequence(session, world);
    if (session.Goals.HasPlayerWon())
        OnPlayerWon(session, world);
    else if (session.MovesLeft <= 0)
        OnPlayerLost(session, world);
    else if (session.Turn.SwapCount >= GameplayConstants::GameOverSwapCount)
        OfferRestart(session);
}

void LevelFlow::OnPlayerWon(LevelSession& session, platform::World&) {
    // A won level can be judged again, and this keeps it from asking for the dialog twice.
    if (session.IsWon()) return;
    session.Outcome = LevelOutcome::Won;
    session.SuggestSequence.Kill();
    // The end of the level owns the screen from here: no timed step may open the board again.
    session.Turn.DialogOpen = true;
    session.Turn.InputLocked = true;
    SuggestionHint::Remove();
    session.RequestDialog(LevelDialog::Won);
}

void LevelFlow::OnPlayerLost(LevelSession& session, platform::World&) {
    // A loss is not final: ContinueWithMoves sets the outcome back to Playing, and running out
    // again then asks for the dialog anew.
    if (session.IsLost()) return;
    session.Outcome = LevelOutcome::Lost;
    session.Turn.InputLocked = true;
    SuggestionHint::Remove();
    session.RequestDialog(LevelDialog::OutOfMoves);
}

// Fires one booster per call, in cell order, and relies on being called again after each blast.
// With boosters in cells 4 and 20, the first call arms 4, a later one arms 20 if it still stands,
// and the call that finds none ends the award.
void LevelFlow::AdvanceEndGameSequence(LevelSession& session, platform::World& world) {
    session.Outcome = LevelOutcome::Awarding;
    platform::EntityManager& entities = world.Entities();
    for (platform::Entity tile : session.Board.TileEntities) {
        if (!entities.HasComponent<BoosterData>(tile)) continue;
        // Already armed: its blast is on the way and the next settle comes back here.
        if (entities.HasComponent<PendingBoosterData>(tile)) return;
        entities.AddComponentData(tile, PendingBoosterData{});
        entities.CreateEntity(ResolveBoostersData{});
        return;
    }
    session.Outcome = LevelOutcome::Won;
    session.RequestDialog(LevelDialog::AwardDone);
}

bool LevelFlow::PlaceAwardBooster(LevelSession& session, platform::World& world) {
    platform::EntityManager& entities = world.Entities();
    const BoardCells& board = session.Board;
    // The object is needed as well as the entity, because AddBoosterToTile below is given a
    // reference to it.
    auto fits = [&](size_t i) {
        const platform::Entity e = board.TileEntities[i];
        return entities.Exists(e) && i < board.TileGos.size() && board.TileGos[i] &&
               entities.HasComponent<TileData>(e) && !entities.HasComponent<BoosterData>(e);
    };
    // Drawn among the tiles that can take one, so a full board ends the award instead of hanging.
    std::vector<size_t> candidates;
    for (size_t i = 0; i < board.TileEntities.size(); ++i)
        if (fits(i)) candidates.push_back(i);
    // False tells the caller that no tile can take a booster, and no event is raised.
    if (candidates.empty()) return false;
    platform::Random& random = *platform::Engine::Current().random;
    const size_t cell = candidates[size_t(random.Range(0, int(candidates.size())))];
    TileUtils::AddBoosterToTile(*board.TileGos[cell], RandomAwardBooster(random.Value()), entities);
    entities.CreateEntity(MatchHappenedEvent{});
    return true;
}

// Changes only the outcome and the moves; the input lock set by OnPlayerLost is not lifted here.
void LevelFlow::ContinueWithMoves(LevelSession& session, int moves) {
    session.Outcome = LevelOutcome::Playing;
    session.SetMovesLeft(moves);
}

int LevelFlow::ScorePerMove(const LevelSession& session) {
    const int sides = session.Record().Width + session.Record().Height;
    // Integer division drops the remainder twice. A 9 x 9 board gives 54 + 18 = 72, so 70; a 7 x 8
    // board gives 45 + 14 = 59, so 50.
    return (3 * sides + 2 * (sides / 2)) / 10 * 10;
}

// For r spread evenly from 0 to 1, the straight boosters get 35% each and the diagonal ones 15%
// each. The last return catches r = 1.0, which passes every test.
BoosterType LevelFlow::RandomAwardBooster(float r) {
    if (r < 0.35f) return BoosterType::Horizontal;
    if (r < 0.7f) return BoosterType::Vertical;
    if (r < 0.85f) return BoosterType::DiagonalLeft;
    if (r < 1.0f) return BoosterType::DiagonalRight;
    return BoosterType::Horizontal;
}

void LevelFlow::OfferRestart(LevelSession& session) {
    // SwapCount can stay at its limit over several verdicts, so the flag keeps the offer from
    // being repeated.
    if (session.StuckOffered) return;
    session.StuckOffered = true;
    session.RequestDialog(LevelDialog::CantFindPossible);
}

void LevelFlow::OnJellyDestroyed(LevelSession& session, platform::World& world) {
    const TurnState& turn = session.Turn;
    // While a knife or a booster is still at work the board is not settled, so the jelly is not
    // judged yet.
    if (session.IsWon() || turn.IsKnifeCutting || turn.IsBoosting) return;
    if (!session.Goals.HasJellyGoal()) return;
    // HasJelly is refreshed from the board just before it is read below.
    if (auto* creation = world.GetSystem<LevelCreationSystem>()) creation->CheckJelly();
    // Goes on only at a dead end: the goal still needs jelly and none is left to grow from.
    if (session.HasJelly || !session.Goals.NeedsJelly()) return;
    // Held by reference, so each step is stored in the session's goals. In the Offered and
    // LoseShown states nothing more is requested, which keeps each dialog to one showing per step.
    JellyRescue& rescue = session.Goals.Rescue;
    if (rescue == JellyRescue::NotOffered) {
        platform::Log::Info("Show buy jelly");
        rescue = JellyRescue::Offered;
        session.RequestDialog(LevelDialog::BuyJelly);
    } else if (rescue == JellyRescue::Bought) {
        platform::Log::Info("Show show lose game");
        rescue = JellyRescue::LoseShown;
        session.RequestDialog(LevelDialog::Lose);
    }
}

}  // namespace chainfall
