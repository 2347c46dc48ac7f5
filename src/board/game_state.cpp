/*
 * Clears the shared level flags and stops the suggestion and tutorial sequences; Reset leaves
 * Score alone, and OnGameRestarted zeroes it first.
 */
#include "board/game_state.h"

namespace chainfall {

void GameState::Reset() {
    SwapCount = 0;
    NumMoveSpawnJelly = 0;
    IsBoosting = IsKnifeCutting = IsPlayingEndGameSequence = HasJelly = false;
    IsSwapping = IsTutorial = IsPlayerWon = IsPopup = IsPopupNoPossible = false;
    SuggestIndexes.clear();
    SuggestSequence.Kill();
    TutorialSequence.Kill();
    SuggestSequence = {};
    TutorialSequence = {};
}

void GameState::OnGameRestarted() {
    Score = 0;
    Reset();
}

}  // namespace chainfall
