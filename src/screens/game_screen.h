#pragma once

#include <vector>

#include "board/board_enums.h"
#include "board/game_configuration.h"
#include "board/level_data.h"
#include "board/level_session.h"
#include "platform/tween/tween.h"
#include "popups/level_end_actions.h"
#include "screens/base_screen.h"

namespace chainfall::platform {
class AdsService;
class Camera;
class Image;
class Text;
class World;
struct Sprite;
}  // namespace chainfall::platform

namespace chainfall {

class GoalsWidget;
class ParticlePools;
class PowerupBarWidget;
class ScoreFloats;
class ScoreWidget;
class TilePools;

// The in-level screen: owns one attempt at a level. Before its first frame it loads the record,
// prepares the pools, starts the level session, asks for the board (a CreateLevelEvent),
// initializes the board systems and shows the goals popup with board input locked. From then on
// the board systems run the level; the screen shows what the session reports and opens the
// dialogs it asks for, and runs the end of the level: the award of the moves left, the win, the
// offer of more moves and the loss. A restart reloads the whole scene; nothing is reset in place.
class GameScreen final : public BaseScreen, public LevelEndActions {
public:
    // Set by the scene that builds the screen.
    GameConfiguration GameConfig;
    ::chainfall::GoalsWidget* goalsWidget = nullptr;
    ::chainfall::ScoreWidget* scoreWidget = nullptr;
    ScoreFloats* scoreFloats = nullptr;
    platform::Text* movesText = nullptr;
    platform::Text* levelText = nullptr;
    PowerupBarWidget* powerupBar = nullptr;
    TilePools* tilePools = nullptr;
    ParticlePools* particlePools = nullptr;
    platform::Camera* boardCamera = nullptr;
    platform::AdsService* ads = nullptr;  // none: no advertising
    platform::Image* imgBg = nullptr;
    platform::Image* imgTopBg = nullptr;
    std::vector<const platform::Sprite*> sprBgs;  // by block of 100 levels
    std::vector<const platform::Sprite*> sprTopBgs;

    static constexpr int LevelsPerBackground = 100;

    // The screen of the running scene when it is the in-level one.
    static GameScreen* Current();

    void OnStart();
    // False when the level has no valid record; nothing is started then.
    bool InitializeLevel(int LevelNumber);
    bool LoadLevel(int levelNum);
    void LoadLevelBg();
    void InitializeSystems();
    void EnableGameSystems();
    void DisableGameSystems();
    void ShowGoalPopup();
    void OpenPopupAndLockInput();
    void ClosePopupAndUnlockInput();
    // A restart takes a life; without lives it is refused and the board stays as it was.
    void RestartGame() override;
    // Takes a life and reloads the level, whatever the lives (the stuck board's restart).
    void ReloadLevel();
    // Takes one life (quitting a level from the pause popup).
    void PenalizePlayer() override;

    // The end of the level.
    void ContinueGame() override;
    void OpenLosePopup() override;
    void ExitGame() override;
    void OnSkipCompleteGame() override;
    void OpenCoinsPopup() override;
    void OpenBuyJellyPopup();
    void OnSettingsButtonPressed();
    // The score the win is credited with, by how the award ended.
    int FinalScore() const;
    // The award of the moves left is being placed or fired.
    bool AwardRunning() const;

    static constexpr float WinPopupDelay = 0.5f;

    // The board has no move and is about to be reshuffled: a notice that closes itself.
    void OpenNoMoreMovePopup();
    // Repeated shuffles found no move: offers to restart the level.
    void OpenCantFindPossible();

    const ::chainfall::LevelData& LevelData() const { return levelData; }
    // This attempt's session; null before the level started or without a valid record.
    LevelSession* Session() const;
    int LevelNumber() const { return levelNumber; }
    bool LevelLoaded() const { return levelLoaded; }
    // Moves the attempt has beyond the record's (the one-time bonus of a watched ad).
    int ExtraMoves() const { return extraMoves; }

    // Levels 1 to 3 start with the tutorial.
    static bool IsTutorialLevel(int level) { return level >= 1 && level <= 3; }
    static int BackgroundIndex(int level) { return (level - 1) / LevelsPerBackground; }

protected:
    void Start() override;
    // The back key pauses the level, as the pause button does.
    void Update(float deltaTime) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void PrepareForWholeBoardClears();
    void SetGameSystemsEnabled(bool enabled);
    // Shows a popup over the locked board that opens it again when it has gone. A popup that
    // cannot be shown opens it at once, so a missing template never leaves the board locked.
    template <class T>
    T* ShowOverLockedBoard(const char* path);
    void ShowMissingLevel(int level);
    void WatchSession(LevelSession& session);
    void OpenRequestedDialogs();
    void OnPlayerWon();
    void OnPlayerLost();
    void SaveLevelProgress();
    // Saves the best stars and score `score` earns and credits the coins it is worth beyond those
    // already credited for this win; returns the coins the win pays in all.
    int CreditWin(int score);
    void OpenEndGameAwardPopupAsync();
    void BeginEndGameAwardSequence();
    void PlaceNextAwardBooster();
    void OpenWinPopupAsync(float delay);
    void OpenWinPopup();
    void OpenOutOfMovesPopup();
    platform::Sequence Bound(platform::Sequence timer);
    void ShowMoves(int moves);
    platform::World* World() const;

    ::chainfall::LevelData levelData;
    // The end of the level: its pending steps and what the award left.
    platform::Sequence outOfMovesTask, endSequenceTask, openWinTask, showSkipTask;
    int scoreSave = 0;
    int numMovesEnd = 0;
    bool onClickSkip = false;
    bool winPopupOpened = false;
    int creditedCoins = 0;  // paid for this win so far
    int levelNumber = 0;
    int extraMoves = 0;
    bool levelLoaded = false;
};

}  // namespace chainfall
