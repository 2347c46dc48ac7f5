#include "systems/level_flow.h"

#include "board/board_data.h"
#include "board/gameplay_constants.h"
#include "board/level_session.h"
#include "platform/ecs/world.h"
#include "platform/services/log.h"
#include "systems/level_creation_system.h"
#include "systems/suggestion_hint.h"

namespace chainfall {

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
    if (session.IsWon()) return;
    session.Outcome = LevelOutcome::Won;
    session.SuggestSequence.Kill();
    // The end of the level owns the screen from here: no timed step may open the board again.
    session.Turn.DialogOpen = true;
    session.Turn.InputLocked = true;
    SuggestionHint::Remove();
}

void LevelFlow::OnPlayerLost(LevelSession& session, platform::World&) {
    if (session.IsLost()) return;
    session.Outcome = LevelOutcome::Lost;
    session.Turn.InputLocked = true;
    SuggestionHint::Remove();
}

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
}

void LevelFlow::OfferRestart(LevelSession& session) {
    if (session.StuckOffered) return;
    session.StuckOffered = true;
    session.RequestDialog(LevelDialog::CantFindPossible);
}

void LevelFlow::OnJellyDestroyed(LevelSession& session, platform::World& world) {
    const TurnState& turn = session.Turn;
    if (session.IsWon() || turn.IsKnifeCutting || turn.IsBoosting) return;
    if (!session.Goals.HasJellyGoal()) return;
    if (auto* creation = world.GetSystem<LevelCreationSystem>()) creation->CheckJelly();
    if (session.HasJelly || !session.Goals.NeedsJelly()) return;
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
