#pragma once

namespace chainfall::platform {
class World;
}

namespace chainfall {

class LevelSession;

// The level's judge. At the end of every settle it decides whether the attempt is won, lost or
// stuck, and writes the outcome and the dialogs it asks for into the level session; the in-level
// screen reads them and opens the dialogs. Nothing here knows a screen or a popup.
class LevelFlow {
public:
    // A win on the last move is a win, not a loss.
    static void JudgeLevel(LevelSession& session, platform::World& world);

    static void OnPlayerWon(LevelSession& session, platform::World& world);
    static void OnPlayerLost(LevelSession& session, platform::World& world);
    // Fires the next award booster on the board, one per settle; the award ends when none is left.
    static void AdvanceEndGameSequence(LevelSession& session, platform::World& world);
    // Repeated shuffles found no move: asks for the restart offer, once per attempt.
    static void OfferRestart(LevelSession& session);
    // A jelly floor went: when the jelly goal can no longer be met, asks for the jelly offer, and
    // at the second dead end for the lose offer.
    static void OnJellyDestroyed(LevelSession& session, platform::World& world);
};

}  // namespace chainfall
