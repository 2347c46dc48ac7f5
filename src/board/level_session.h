#pragma once

#include <vector>

#include "board/level_data.h"
#include "board/level_goals.h"
#include "platform/ecs/entity.h"
#include "platform/scene/game_event.h"
#include "platform/scene/math.h"
#include "platform/scene/signal.h"
#include "platform/tween/tween.h"

namespace chainfall::platform {
class Camera;
class GameObject;
class SpriteRenderer;
class World;
}  // namespace chainfall::platform

namespace chainfall {

class ParticlePools;
class Tile;
class TilePools;

// The scene parts of the attempt that the board is built from and drawn with. They belong to the
// attempt's scene, so they are reached through the session and never kept elsewhere.
struct BoardScene {
    TilePools* Tiles = nullptr;
    ParticlePools* Particles = nullptr;
    platform::Camera* Camera = nullptr;
};

// The board's cells. Every list is indexed by cell (x + y * Width) and has Width * Height entries
// once the board is built; the visuals belong to their pools, the lists only refer to them.
struct BoardCells {
    int Width = 0;
    int Height = 0;
    std::vector<platform::Entity> TileEntities;
    std::vector<platform::GameObject*> TileGos;
    std::vector<platform::GameObject*> Slots;
    std::vector<platform::Vec3> TilePositions;
    // World size of a colour tile's picture: every cell is laid out with it.
    float spriteWidth = 1;
    float spriteHeight = 1;
};

// Where the turn stands: what the board systems tell each other between frames.
struct TurnState {
    bool InputLocked = false;
    bool DialogOpen = false;               // a dialog over the board takes the touches
    bool IsBoosterExploding = false;       // a booster of the released chain is firing
    bool IsBoosterChainResolving = false;  // boosters caught by a blast are still to fire
    bool IsBoosting = false;               // a booster's blast runs
    bool IsKnifeCutting = false;
    bool IsSwapping = false;  // a reshuffle is announced and not yet done
    int SwapCount = 0;        // reshuffles since a move was last found
    // Boosters waiting to fire after the one currently armed, first in line first.
    std::vector<platform::Entity> PendingBoosterTiles;
};

// The chain under the finger and the pieces that show it; empty between gestures.
struct ChainSelection {
    std::vector<platform::GameObject*> SelectedTiles;
    std::vector<platform::GameObject*> LineSegments;
    std::vector<platform::GameObject*> SelectSegments;
    std::vector<platform::SpriteRenderer*> DarkTiles;
    Tile* LastBooster = nullptr;  // the tile showing the booster preview
};

// The falls of one settle and the end-of-settle steps due.
struct SettleState {
    // The running fall of each visual: a visual taken again from its pool must not finish an old fall.
    struct Fall {
        platform::GameObject* Visual = nullptr;
        platform::Entity Entity;
        platform::Tween Tween;
    };
    std::vector<Fall> Falls;
    std::vector<platform::Sequence> Timers;
};

// The powerup tool armed on the bar. Its unit is taken from the stock when it is armed; once its
// touch has been taken (Acting) the unit is used and can no longer be given back.
struct PowerupState {
    PowerupType Armed = PowerupType::NONE;
    bool Acting = false;
    bool IsArmed() const { return Armed != PowerupType::NONE; }
};

// How the attempt stands. An award sequence is part of a win.
// A chain as it is released: its length, boosters included, and the board position of its last tile.
struct ReleasedChainInfo {
    int Length = 0;
    platform::Vec3 Position;
};

enum class LevelOutcome { Playing, Awarding, Won, Lost };

// What the level asks the in-level screen to show.
enum class LevelDialog {
    NoMoreMoves,       // the board is about to be reshuffled
    CantFindPossible,  // reshuffles found no move: offer a restart
    BuyJelly,          // the jelly goal can no longer be met: offer a jelly
    Lose,              // the second jelly dead end
    Won,               // the goals are met: the award of the moves left, then the win
    OutOfMoves,        // no moves left: offer more, or lose
    AwardDone,         // the last award booster has fired: the win popup is due
};

// One attempt at a level: the board, the turn, moves, score, goals and the outcome. It lives in
// the world's context from the level start until the attempt ends (a restart is a new attempt),
// and the timers bound to it die with it. Board systems change it; widgets and screens watch it.
class LevelSession {
public:
    LevelSession(const LevelData& record, int extraMoves);
    ~LevelSession();
    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;

    // The session of the running attempt, or null.
    static LevelSession* Of(const platform::World& world);
    static LevelSession* Current();
    // A new attempt replaces the world's session.
    static LevelSession& Start(platform::World& world, const LevelData& record, int extraMoves = 0);
    static void End(platform::World& world);

    const LevelData& Record() const { return record; }
    int LevelNumber() const { return record.Number(); }
    // Moves of the attempt at its start: the record's plus any granted before it.
    int AttemptMoves() const { return record.Moves + extraMoves; }

    BoardScene Scene;
    BoardCells Board;
    TurnState Turn;
    ChainSelection Chain;
    SettleState Settle;
    PowerupState Powerup;
    LevelGoals Goals;
    LevelOutcome Outcome = LevelOutcome::Playing;
    int MovesLeft = 0;  // may go below zero; what is shown never does
    int Score = 0;
    bool HasJelly = false;
    int NumMoveSpawnJelly = 0;  // the moves count at the last jelly spread
    bool IsTutorial = false;
    bool StuckOffered = false;  // the restart offer was made this attempt
    std::vector<int32_t> SuggestIndexes;
    platform::Sequence SuggestSequence;
    platform::Sequence TutorialSequence;

    bool IsWon() const { return Outcome == LevelOutcome::Won || Outcome == LevelOutcome::Awarding; }
    bool IsAwarding() const { return Outcome == LevelOutcome::Awarding; }
    bool IsLost() const { return Outcome == LevelOutcome::Lost; }
    bool IsOver() const { return Outcome != LevelOutcome::Playing; }
    // Stars the score earns by the record's thresholds.
    int Stars() const { return StarsFor(Score); }
    int StarsFor(int score) const;

    void SetScore(int score);
    void SetMovesLeft(int moves);

    // A timer that must not outlive the attempt.
    void Bind(platform::Sequence timer);

    void RequestDialog(LevelDialog dialog);
    // The requests made since the last call, in order.
    std::vector<LevelDialog> TakeDialogRequests();
    bool HasDialogRequests() const { return !dialogRequests.empty(); }

    platform::Signal<int> OnScoreChanged;
    platform::Signal<int> OnMovesChanged;
    platform::Signal<const GoalCount&> OnGoalCounted;
    // A chain left the finger; its points follow with the next score change.
    platform::Signal<const ReleasedChainInfo&> OnChainReleased;
    platform::GameEvent OnDialogRequested;

private:
    LevelData record;
    int extraMoves = 0;
    std::vector<platform::Sequence> timers;
    std::vector<LevelDialog> dialogRequests;
};

}  // namespace chainfall
