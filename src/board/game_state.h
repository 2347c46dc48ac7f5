#pragma once

#include <cstdint>
#include <vector>

#include "platform/tween/tween.h"

namespace chainfall {

// The attempt's score plus the level flags that many systems read at once. The flags are one
// set for the program; Reset() clears them at every level start.
class GameState {
public:
    int32_t Score = 0;

    static inline int32_t SwapCount = 0;
    static inline bool IsBoosting = false;
    static inline bool IsKnifeCutting = false;
    static inline bool IsPlayingEndGameSequence = false;
    static inline bool HasJelly = false;
    static inline int32_t NumMoveSpawnJelly = 0;
    static inline bool IsSwapping = false;
    static inline bool IsTutorial = false;
    static inline bool IsPlayerWon = false;
    static inline bool IsPopup = false;
    static inline bool IsPopupNoPossible = false;
    static inline std::vector<int32_t> SuggestIndexes;
    static inline platform::Sequence SuggestSequence;
    static inline platform::Sequence TutorialSequence;

    static void Reset();
    void OnGameRestarted();
};

}  // namespace chainfall
