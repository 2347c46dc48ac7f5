#pragma once

namespace chainfall::platform {
class World;
}

#include "board/board_enums.h"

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
    // Turns one move left into a booster on a random plain colour tile, counting the move. False
    // when no tile can take one.
    static bool PlaceAwardBooster(LevelSession& session, platform::World& world);
    // Play goes on after the player bought or watched for `moves` more.
    static void ContinueWithMoves(LevelSession& session, int moves);
    // What each move left is worth when the award is skipped.
    static int ScorePerMove(const LevelSession& session);
    // The booster kind of an award: horizontal and vertical 35 % each, the diagonals 15 % each.
    static BoosterType RandomAwardBooster(float r);
    // Repeated shuffles found no move: asks for the restart offer, once per attempt.
    static void OfferRestart(LevelSession& session);
    // A jelly floor went: when the jelly goal can no longer be met, asks for the jelly offer, and
    // at the second dead end for the lose offer.
    static void OnJellyDestroyed(LevelSession& session, platform::World& world);
};

}  // namespace chainfall
