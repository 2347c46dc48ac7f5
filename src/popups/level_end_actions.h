#pragma once

namespace chainfall {

// What the popups around a level ask of the in-level screen. The screen implements it; a popup
// finds it through CurrentLevelEndActions() and does nothing when the current screen is another.
class LevelEndActions {
public:
    virtual ~LevelEndActions() = default;

    // Play goes on with the extra moves just paid or watched for.
    virtual void ContinueGame() = 0;
    virtual void OpenLosePopup() = 0;
    // Leaves for the level map.
    virtual void ExitGame() = 0;
    // A restart costs a life; without one the screen offers lives instead.
    virtual void RestartGame() = 0;
    // The rest of the award sequence is skipped and the win popup follows.
    virtual void OnSkipCompleteGame() = 0;
    virtual void OpenCoinsPopup() = 0;
    // Takes the life a quit costs.
    virtual void PenalizePlayer() = 0;
};

// The current screen when it is the in-level one, else null.
LevelEndActions* CurrentLevelEndActions();

}  // namespace chainfall
