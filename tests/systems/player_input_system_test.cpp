/*
 * Plays presses, drags and releases on small fixture boards and checks what the player input
 * system makes of them. A press starts a chain, drags extend it or step back, and a release either
 * drops it or destroys its tiles and leaves requests in the world for the rest of the turn. The
 * tests read the result from three places: the chain held by the system, the visible tints, lines
 * and sparkles, and the trace of destroyed pieces and sounds. Shared turn and session state, such
 * as the input lock and an open dialog, decides whether input counts at all.
 */
#include "systems/player_input_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/level_session.h"
#include "fixtures/input/input_board.h"
#include "pieces/tile.h"
#include "platform/input/input.h"
#include "platform/runtime/engine.h"
#include "platform/scene/animator.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/tween/tween_manager.h"
#include "pools/object_pool.h"
#include "systems/booster_creation_system.h"
#include "systems/tile_utils.h"

namespace chainfall {
namespace {

using platform::Color;
using platform::GameObject;
using testing::input::InputBoard;

using Cells = std::vector<std::pair<int, int>>;

// Instances are children of the pool's own object and the unused ones are inactive, so counting
// active children gives the number in use.
int ActiveInstances(const ObjectPool* pool) {
    int count = 0;
    for (const auto& child : pool->Object().Children()) count += child->ActiveSelf() ? 1 : 0;
    return count;
}
int LinePieces(InputBoard& board) {
    return ActiveInstances(board.particlePools.SelectionLinePool());
}
int Sparkles(InputBoard& board) {
    return ActiveInstances(board.particlePools.SelectionParticlePool());
}

Color TintAt(InputBoard& board, int x, int y) {
    return board.VisualAt(x, y)->GetComponent<platform::SpriteRenderer>()->color;
}

// The one gravity request the turn made, if it made exactly one.
std::optional<ApplyGravityData> OnlyGravityRequest(InputBoard& board) {
    // Gives nullopt for several requests as well as for none, so a test that asserts on the result
    // also proves that the turn asked for gravity just once.
    auto& entities = board.world.Entities();
    const auto& requests = entities.With<ApplyGravityData>();
    if (requests.size() != 1) return std::nullopt;
    return entities.GetComponentData<ApplyGravityData>(requests.front());
}

// Cells come in the order they were joined, so comparing the list checks the path as well as the
// set of tiles.
Cells ChainCells(InputBoard& board) {
    Cells cells;
    for (GameObject* tile : board.input.SelectedTiles())
        cells.emplace_back(board.input.GetX(*tile), board.input.GetY(*tile));
    return cells;
}

// At rest means no tint, no running animation, no line or sparkle in use and no chain. Cells
// without an object are skipped, so this also works right after tiles were destroyed.
void ExpectBoardAtRest(InputBoard& board) {
    const BoardCells& lc = board.Cells();
    for (int y = 0; y < lc.Height; ++y)
        for (int x = 0; x < lc.Width; ++x)
            if (GameObject* go = board.VisualAt(x, y)) {
                // Not every object on the board needs a sprite or an animator, so each is checked
                // only where it exists.
                if (auto* sprite = go->GetComponent<platform::SpriteRenderer>()) {
                    EXPECT_EQ(sprite->color, Color::White()) << x << "," << y;
                }
                if (auto* animator = go->GetComponent<platform::Animator>()) {
                    EXPECT_EQ(animator->State(), "Idle") << x << "," << y;
                }
            }
    EXPECT_EQ(LinePieces(board), 0);
    EXPECT_EQ(Sparkles(board), 0);
    EXPECT_TRUE(board.input.SelectedTiles().empty());
}

// chain_3x3.json:  C1 C1 C1
//                  C2 C2 C2
//                  C1 C2 C1
TEST(PlayerInputRelease, AChainOfThreeIsDestroyedAndCostsOneMove) {
    InputBoard board("chain_3x3.json");
    board.Swipe({{0, 0}, {1, 0}, {2, 0}});

    for (int x = 0; x < 3; ++x) EXPECT_EQ(board.VisualAt(x, 0), nullptr);
    EXPECT_EQ(board.trace.tiles.size(), 3u);
    const auto gravity = OnlyGravityRequest(board);
    ASSERT_TRUE(gravity);
    EXPECT_EQ(gravity->MatchSize, 3);
    // The match index is the cell where the chain ended, here (2,0), not where it began.
    EXPECT_EQ(gravity->MatchIndex, board.Index(2, 0));
    EXPECT_EQ(gravity->MatchDirection, MoveDirection::Horizontal);
    EXPECT_EQ(board.Count<CheckGravityTag>(), 1u);
    EXPECT_EQ(board.Count<MatchHappenedEvent>(), 1u);
    EXPECT_TRUE(board.Turn().InputLocked);
    EXPECT_EQ(board.trace.sounds,
              (std::vector<std::string>{"FruitSelect_1", "FruitSelect_2", "FruitSelect_3", "TileMatch"}));
    ExpectBoardAtRest(board);

    // The move count is read after one more frame; the board starts with 20 moves, so one spent
    // move leaves 19.
    board.runtime.Step();
    EXPECT_EQ(board.Session().MovesLeft, 19);
    board.Swipe({{0, 2}, {1, 1}, {2, 2}});
    EXPECT_EQ(board.trace.tiles.size(), 3u) << "input stays locked until the turn ends";
}

TEST(PlayerInputRelease, ShorterChainsCostNothingAndLeaveTheBoardAsItWas) {
    // One tile and two tiles are the lengths below the minimum of three. Both chains use the
    // middle row, so the tile at (0,0) has another colour and shows the greying.
    for (const Cells& chain : {Cells{{1, 1}}, Cells{{1, 1}, {2, 1}}}) {
        SCOPED_TRACE(chain.size());
        InputBoard board("chain_3x3.json");
        board.Press(chain[0].first, chain[0].second);
        for (size_t i = 1; i < chain.size(); ++i) board.DragTo(chain[i].first, chain[i].second);
        EXPECT_EQ(TintAt(board, 0, 0), Color::Grey(0.5f));
        // A line piece joins two tiles, so a chain of one shows 0 pieces and a chain of two shows
        // 1.
        EXPECT_EQ(LinePieces(board), int(chain.size()) - 1);
        board.Release();

        EXPECT_TRUE(board.trace.tiles.empty());
        EXPECT_EQ(board.Count<ApplyGravityData>() + board.Count<CheckGravityTag>() +
                      board.Count<MatchHappenedEvent>(),
                  0u);
        EXPECT_FALSE(board.Turn().InputLocked);
        EXPECT_EQ(board.trace.Count("TileMatch"), 0);
        ExpectBoardAtRest(board);
        board.runtime.Step();
        EXPECT_EQ(board.Session().MovesLeft, 20);
    }
}

TEST(PlayerInputHighlight, OnlyTilesReachableThroughTheChainColourStayBright) {
    // diagonal_3x3.json:  C1    Hole  C2
    //                     Stone C1    C2
    //                     C2    C2    C1
    InputBoard board("diagonal_3x3.json");
    // Color1 runs down the diagonal, so the press lights (0,0), (1,1) and (2,2) and greys the four
    // Color2 tiles.
    board.Press(0, 0);
    for (auto [x, y] : Cells{{0, 0}, {1, 1}, {2, 2}})
        EXPECT_EQ(TintAt(board, x, y), Color::White()) << x << "," << y;
    for (auto [x, y] : Cells{{2, 0}, {2, 1}, {0, 2}, {1, 2}})
        EXPECT_EQ(TintAt(board, x, y), Color::Grey(0.5f)) << x << "," << y;
    EXPECT_EQ(TintAt(board, 0, 1), Color::White()) << "blockers are never greyed";
    board.Release();
    EXPECT_EQ(TintAt(board, 2, 0), Color::White());
}

TEST(PlayerInputDrag, ADiagonalStepIgnoresWhatStandsBesideIt) {
    InputBoard board("diagonal_3x3.json");
    // The first step passes between the hole at (1,0) and the stone at (0,1), and neither may
    // block it.
    board.Swipe({{0, 0}, {1, 1}, {2, 2}});
    EXPECT_EQ(board.trace.tiles.size(), 3u);
    const auto gravity = OnlyGravityRequest(board);
    ASSERT_TRUE(gravity);
    EXPECT_EQ(gravity->MatchDirection, MoveDirection::DiagonalLeft);
    // The stone touches two chain cells on a side and breaks once.
    EXPECT_EQ(board.trace.blockers, std::vector{BlockerType::Stone});
    EXPECT_EQ(board.trace.Count("Stone"), 1);
}

TEST(PlayerInputDrag, OnlyNeighboursOfTheChainColourJoin) {
    InputBoard board("chain_3x3.json");
    board.Press(0, 0);
    board.DragTo(0, 1);  // beside, other colour
    board.DragTo(0, 2);  // the chain's colour, reached only through another colour
    EXPECT_EQ(ChainCells(board), (Cells{{0, 0}}));
    // The refused cells must not have ended or moved the chain: it goes on from (0,0).
    board.DragTo(1, 0);
    board.DragTo(2, 0);
    EXPECT_EQ(ChainCells(board), (Cells{{0, 0}, {1, 0}, {2, 0}}));
}

// With n tiles in the chain there are n - 1 line pieces and n sparkles: 3 and 4 after the step
// down, 2 and 3 after the step back.
TEST(PlayerInputDrag, StepBackUndoesTheLastStepAndKeepsItsDirection) {
    InputBoard board("one_colour_4x4.json");
    board.Press(0, 0);
    board.DragTo(1, 0);
    board.DragTo(2, 0);
    board.DragTo(2, 1);
    EXPECT_EQ(board.input.LastMoveDirection(), MoveDirection::Vertical);
    EXPECT_EQ(LinePieces(board), 3);
    EXPECT_EQ(Sparkles(board), 4);

    board.DragTo(2, 0);  // back onto the second-to-last tile
    EXPECT_EQ(ChainCells(board), (Cells{{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(LinePieces(board), 2);
    EXPECT_EQ(Sparkles(board), 3);
    EXPECT_EQ(board.VisualAt(2, 1)->GetComponent<platform::Animator>()->State(), "Idle");
    EXPECT_EQ(board.input.LastMoveDirection(), MoveDirection::Vertical)
        << "the undone step's direction stays";
    EXPECT_EQ(board.trace.sounds,
              (std::vector<std::string>{"FruitSelect_1", "FruitSelect_2", "FruitSelect_3", "FruitSelect_4"}))
        << "a step back is silent";

    board.Release();
    const auto gravity = OnlyGravityRequest(board);
    ASSERT_TRUE(gravity);
    EXPECT_EQ(gravity->MatchSize, 3);
    // The last step still in the chain, (1,0) to (2,0), is horizontal. The request carries the
    // direction of the undone step instead, because stepping back doesn't recompute it.
    EXPECT_EQ(gravity->MatchDirection, MoveDirection::Vertical);
}

// Only the second-to-last tile, here (1,1), counts as a step back. The other chain tiles touching
// (0,1) are ignored, so the chain neither closes nor shrinks.
TEST(PlayerInputDrag, AChainNeverPassesATileTwice) {
    InputBoard board("one_colour_4x4.json");
    board.Press(0, 0);
    board.DragTo(1, 0);
    board.DragTo(1, 1);
    board.DragTo(0, 1);
    board.DragTo(0, 0);  // would close a loop
    board.DragTo(0, 1);  // the last tile itself
    board.DragTo(1, 0);  // an earlier tile, also a neighbour
    EXPECT_EQ(ChainCells(board), (Cells{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    EXPECT_EQ(LinePieces(board), 3);
}

TEST(PlayerInputDrag, EveryTileFromTheTwelfthOnPlaysTheLoudestSelect) {
    InputBoard board("one_colour_4x4.json");
    // Each cell touches the one before it and none repeats, which gives a chain of 13 on a board
    // of 16.
    const Cells snake{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {2, 1}, {1, 1},
                      {0, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}, {3, 3}};
    board.Press(0, 0);
    for (size_t i = 1; i < snake.size(); ++i) board.DragTo(snake[i].first, snake[i].second);
    ASSERT_EQ(board.input.SelectedTiles().size(), 13u);
    std::vector<std::string> expected;
    // The number stops at 11: tile 11 plays FruitSelect_11, and tiles 12 and 13 play it again.
    for (int n = 1; n <= 13; ++n) expected.push_back("FruitSelect_" + std::to_string(std::min(n, 11)));
    EXPECT_EQ(board.trace.sounds, expected);
}

TEST(PlayerInputPress, ASecondPressWhileAChainIsHeldIsIgnored) {
    InputBoard board("chain_3x3.json");
    board.Press(0, 0);
    board.DragTo(1, 0);
    // A new chain would drop the two held tiles and play FruitSelect_1 again, so the chain and the
    // sound count are both checked.
    board.Press(0, 1);
    EXPECT_EQ(ChainCells(board), (Cells{{0, 0}, {1, 0}}));
    EXPECT_EQ(board.trace.Count("FruitSelect_1"), 1);
}

TEST(PlayerInputPress, PressesOffTheBoardOrOnABlockerPickNothing) {
    InputBoard board("diagonal_3x3.json");
    board.Press(0, 1);  // the stone
    EXPECT_TRUE(board.input.SelectedTiles().empty());
    board.Release();
    board.runtime.GetInput().Press({1, 1});  // a screen corner, far from the board
    board.runtime.Step();
    EXPECT_TRUE(board.input.SelectedTiles().empty());
    // The finger is still down here, so dragging means holding a chain, not merely touching the
    // screen.
    EXPECT_FALSE(board.input.IsDraggingInput());
}

TEST(PlayerInputPress, PicksThroughWhereverTheCameraLooks) {
    InputBoard board("chain_3x3.json");
    // Moved and zoomed after the board was set up, so picking has to use the camera as it is at
    // the time of the press.
    board.camera.Object().GetTransform().LocalPosition = {0.5f, -1.f, -10};
    board.camera.OrthographicSize = 3;
    board.Swipe({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_EQ(board.trace.tiles, std::vector(3, ColorTileType::Color1));
}

// Stands for a UI element under the finger: the UI marks the touch before the board runs.
class UiUnderTheFinger : public platform::Behaviour {
protected:
    void Update(float) override { platform::Engine::Current().input->SetOverUi(true); }
};

// The same swipe on an unblocked board destroys three tiles, so an empty result here can only come
// from the blocking state.
TEST(PlayerInputPress, IgnoredWhileLockedInAPopupAtTheEndOutOfMovesOrOverUi) {
    struct Case {
        const char* name;
        std::function<void(InputBoard&)> block;
    };
    const Case cases[] = {
        {"locked", [](InputBoard& b) { b.Turn().InputLocked = true; }},
        {"popup", [](InputBoard& b) { b.Turn().DialogOpen = true; }},
        {"end sequence", [](InputBoard& b) { b.Session().Outcome = LevelOutcome::Awarding; }},
        {"no moves", [](InputBoard& b) { b.Session().SetMovesLeft(0); }},
        {"over ui",
         [](InputBoard& b) { b.runtime.CurrentScene().CreateObject("Ui").AddComponent<UiUnderTheFinger>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own board, since the state set by one would also block the next.
        InputBoard board("chain_3x3.json");
        c.block(board);
        board.Swipe({{0, 0}, {1, 0}, {2, 0}});
        EXPECT_TRUE(board.input.SelectedTiles().empty());
        EXPECT_TRUE(board.trace.sounds.empty());
        EXPECT_TRUE(board.trace.tiles.empty());
        EXPECT_EQ(board.Count<MatchHappenedEvent>(), 0u);
    }
}

TEST(PlayerInputPress, AChainHeldWhenAPopupOpensWaitsForIt) {
    InputBoard board("chain_3x3.json");
    board.Press(0, 0);
    board.DragTo(1, 0);
    // While the dialog is open the system takes neither the drag nor the release, so the chain
    // outlives the lifted finger. After closing, a drag extends it again, and it takes another
    // release to end it.
    board.Turn().DialogOpen = true;
    board.DragTo(2, 0);
    board.Release();
    EXPECT_EQ(ChainCells(board), (Cells{{0, 0}, {1, 0}})) << "frozen: no step, no release";
    board.Turn().DialogOpen = false;
    board.DragTo(2, 0);
    EXPECT_EQ(ChainCells(board), (Cells{{0, 0}, {1, 0}, {2, 0}})) << "the drag resumes";
    board.Press(2, 0);  // the lifted finger comes back: not a new chain...
    board.Release();    // ...but its release ends the held one
    EXPECT_EQ(board.trace.tiles.size(), 3u);
}

TEST(PlayerInputPress, TheFirstPressOnATileEndsTheTutorial) {
    InputBoard board("chain_3x3.json");
    bool handShown = false;
    board.Session().IsTutorial = true;
    // Stands for the pending hint. The press has to cancel it before its 0.1 s are up; the later
    // run of 0.5 s would otherwise set the flag.
    board.Session().TutorialSequence = board.runtime.Tweens().Delay(0.1f, [&] { handShown = true; });
    board.Press(0, 0);
    EXPECT_FALSE(board.Session().IsTutorial);
    board.runtime.RunSeconds(0.5f);
    EXPECT_FALSE(handShown);
}

// Lists the eight neighbours of (3,3). A diagonal step to smaller X is DiagonalRight whether Y
// grows or shrinks, as for (2,4) and (2,2), and one to larger X is DiagonalLeft.
TEST(PlayerInputSteps, OnlyTheHorizontalSenseTellsTheDiagonalsApart) {
    struct Step {
        TilePosition to;
        MoveDirection direction;
    };
    const Step steps[] = {
        {{2, 4}, MoveDirection::DiagonalRight}, {{2, 2}, MoveDirection::DiagonalRight},
        {{4, 2}, MoveDirection::DiagonalLeft},  {{4, 4}, MoveDirection::DiagonalLeft},
        {{3, 4}, MoveDirection::Vertical},      {{3, 2}, MoveDirection::Vertical},
        {{4, 3}, MoveDirection::Horizontal},    {{2, 3}, MoveDirection::Horizontal},
    };
    for (const Step& s : steps)
        EXPECT_EQ(PlayerInputSystem::StepDirection({3, 3}, s.to), s.direction) << s.to.X << "," << s.to.Y;
}

TEST(PlayerInputTurn, APowerupOrKnifeFinishesTheHeldBackTurn) {
    InputBoard board("chain_3x3.json");
    // Sets by hand the lock that a running powerup or knife would have left.
    board.Turn().InputLocked = true;
    board.input.OnResolvedPowerup();
    EXPECT_FALSE(board.Turn().InputLocked);
    const auto gravity = OnlyGravityRequest(board);
    ASSERT_TRUE(gravity);
    // No chain was released, so the size is 0 and the direction falls back to Vertical. The
    // gravity check and the match event are still sent, once each.
    EXPECT_EQ(gravity->MatchSize, 0);
    EXPECT_EQ(gravity->MatchDirection, MoveDirection::Vertical);
    EXPECT_EQ(board.Count<CheckGravityTag>(), 1u);
    EXPECT_EQ(board.Count<MatchHappenedEvent>(), 1u);
}

TEST(PlayerInputTurn, ContinuingAfterTheLastMoveDropsTheHeldChain) {
    InputBoard board("chain_3x3.json");
    board.Press(0, 0);
    board.DragTo(1, 0);
    board.Turn().InputLocked = true;
    // The chain is let go without being released: lock, tints, lines and selection must all be
    // cleared here, since no release will follow.
    board.input.OnGameRestarted();
    EXPECT_FALSE(board.Turn().InputLocked);
    EXPECT_FALSE(board.input.IsDraggingInput());
    ExpectBoardAtRest(board);
}

TEST(PlayerInputRelease, BoostersInTheChainAreArmedAndQueuedNotDestroyed) {
    InputBoard board("one_colour_4x4.json");
    auto& entities = board.world.Entities();
    for (auto [x, y] : Cells{{1, 0}, {3, 0}})
        TileUtils::AddBoosterToTile(*board.VisualAt(x, y), BoosterType::Vertical, entities);
    // Taken before the swipe, so the checks refer to the same entities whatever the release does
    // to the cells.
    const platform::Entity first = board.EntityAt(1, 0);
    const platform::Entity second = board.EntityAt(3, 0);
    board.Swipe({{0, 0}, {1, 0}, {2, 0}, {3, 0}});

    // Of the four chain tiles only the plain ones at (0,0) and (2,0) are destroyed. The first
    // booster is armed with PendingBoosterData and the second waits in the queue, so that they go
    // off one after another.
    EXPECT_EQ(board.trace.tiles.size(), 2u);
    EXPECT_TRUE(entities.HasComponent<PendingBoosterData>(first));
    EXPECT_FALSE(entities.HasComponent<PendingBoosterData>(second));
    EXPECT_EQ(board.Turn().PendingBoosterTiles, std::vector{second});
    EXPECT_TRUE(board.Turn().IsBoosterExploding);
    const auto gravity = OnlyGravityRequest(board);
    ASSERT_TRUE(gravity);
    // Boosters count towards the size although they aren't destroyed.
    EXPECT_EQ(gravity->MatchSize, 4);
    EXPECT_EQ(gravity->MatchIndex, board.Index(2, 0)) << "the last plain tile";
    EXPECT_EQ(board.Count<ResolveBoostersData>(), 0u);
}

TEST(PlayerInputRelease, AChainOfBoostersOnlyAsksThemToFire) {
    InputBoard board("one_colour_4x4.json");
    auto& entities = board.world.Entities();
    for (int x = 0; x < 3; ++x)
        TileUtils::AddBoosterToTile(*board.VisualAt(x, 0), BoosterType::Horizontal, entities);
    board.Swipe({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_TRUE(board.trace.tiles.empty());
    // With no plain tile to destroy, the release sends ResolveBoostersData, which the mixed chain
    // above must not do. One of the three boosters is armed and the other two are queued.
    EXPECT_EQ(board.Count<ResolveBoostersData>(), 1u);
    EXPECT_TRUE(entities.HasComponent<PendingBoosterData>(board.EntityAt(0, 0)));
    EXPECT_EQ(board.Turn().PendingBoosterTiles.size(), 2u);
    EXPECT_EQ(board.Count<MatchHappenedEvent>(), 1u);
}

TEST(PlayerInputRelease, ALongChainStartsAKnifeAndItsCutCountsTheMove) {
    InputBoard board("one_colour_4x4.json");
    auto& entities = board.world.Entities();
    TileUtils::AddBoosterToTile(*board.VisualAt(1, 0), BoosterType::Vertical, entities);
    // Seven tiles ending on (1,1); the booster's column is left to the booster.
    board.Swipe({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {2, 1}, {1, 1}});
    // Seven tiles less the booster at (1,0). The move is counted only when the knife has cut, so
    // after 0.5 s there are still 20 moves and after 1 s there are 19.
    EXPECT_EQ(board.trace.tiles.size(), 6u);
    EXPECT_TRUE(board.Turn().IsKnifeCutting);
    EXPECT_EQ(board.Count<ApplyGravityData>(), 1u) << "the chain's own fall runs while the knife waits";
    EXPECT_EQ(board.Count<MatchHappenedEvent>() + board.Count<CheckGravityTag>(), 0u);
    board.runtime.RunSeconds(0.5f);
    EXPECT_EQ(board.Session().MovesLeft, 20);

    board.runtime.RunSeconds(0.5f);
    EXPECT_FALSE(board.Turn().IsKnifeCutting);
    EXPECT_EQ(board.Session().MovesLeft, 19);
    // These cells and (1,2) are the neighbours of the last tile (1,1) that were not in the chain.
    // The first three are cut; (1,2) lies in column 1, which the vertical booster at (1,0) covers.
    for (auto [x, y] : Cells{{0, 1}, {0, 2}, {2, 2}})
        EXPECT_EQ(board.VisualAt(x, y), nullptr) << x << "," << y;
    EXPECT_NE(board.VisualAt(1, 2), nullptr) << "spared for the booster";
    EXPECT_TRUE(board.Has<PendingBoosterData>(1, 0));
}

TEST(PlayerInputDrag, TheLastTilePreviewsTheBoosterTheChainWouldEarn) {
    InputBoard board("one_colour_4x4.json");
    // The lowest threshold is 4, so the chain crosses it with its fourth tile and falls back under
    // it with one step back.
    GameConfiguration config;
    config.NumTilesNeededForRegularBooster = 4;
    config.NumTilesNeededForCrossBooster = 6;
    config.NumTilesNeededForStarBooster = 8;
    board.world.AddSystem<BoosterCreationSystem>(platform::SystemPass::Simulation, "BoosterCreationSystem")
        .Initialize(config);
    // Asks the visible tile, not the BoosterData component, because a preview changes only the
    // former.
    auto shows = [&](int x, int y) { return board.VisualAt(x, y)->GetComponent<Tile>()->HasBooster(); };

    board.Press(0, 0);
    board.DragTo(1, 0);
    board.DragTo(2, 0);
    EXPECT_FALSE(shows(2, 0));
    board.DragTo(2, 1);
    EXPECT_TRUE(shows(2, 1));
    EXPECT_FALSE(board.Has<BoosterData>(2, 1)) << "a picture only";
    board.DragTo(2, 0);  // step back below the threshold
    EXPECT_FALSE(shows(2, 1));
    EXPECT_FALSE(shows(2, 0));
    board.DragTo(3, 0);
    ASSERT_TRUE(shows(3, 0));
    // Kept by reference, so the check after the release looks at this very tile and not at
    // whatever the cell holds by then.
    Tile& last = *board.VisualAt(3, 0)->GetComponent<Tile>();
    board.Release();
    EXPECT_FALSE(last.HasBooster()) << "the preview goes with the release";
}

}  // namespace
}  // namespace chainfall

namespace chainfall {
namespace {

// A fast flick reports several motion samples, or one long one, between two frames: every cell on
// the finger's way joins (or, going back, leaves) the chain, as on a phone.
TEST(PlayerInputFlick, EveryCellOnTheWayBetweenTwoFramesIsAStep) {
    // In the Color1 row a sample at (2,0) also takes in (1,0). The sample at (0,2) adds nothing:
    // the way there leads over (0,1), which has another colour, and (0,2) doesn't touch (0,0).
    struct Case {
        const char* name;
        Cells samples;  // motion between the press's frame and the next
        bool release;   // lifted in the same gap
        Cells chain;    // after that frame (before the release)
    } cases[] = {
        {"three samples in one frame", {{1, 0}, {2, 0}}, false, {{0, 0}, {1, 0}, {2, 0}}},
        {"one sample two cells away", {{2, 0}}, false, {{0, 0}, {1, 0}, {2, 0}}},
        {"on and back in one frame", {{1, 0}, {2, 0}, {1, 0}}, false, {{0, 0}, {1, 0}}},
        {"past a tile of another colour", {{0, 2}}, false, {{0, 0}}},
        {"flicked and lifted in one gap", {{2, 0}}, true, {{0, 0}, {1, 0}, {2, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputBoard board("chain_3x3.json");
        board.Press(0, 0);
        platform::Input& input = board.runtime.GetInput();
        // Samples go straight to the input with no Step between them, so the system meets them all
        // in one frame.
        for (auto [x, y] : c.samples) input.MoveTo(board.ScreenPoint(x, y));
        if (c.release) {
            input.Release();
            board.runtime.Step();
            // The release in the same frame has already emptied the chain, so its length is
            // compared with the number of destroyed tiles instead.
            EXPECT_EQ(board.trace.tiles.size(), c.chain.size()) << "the whole flick is destroyed";
            continue;
        }
        board.runtime.Step();
        EXPECT_EQ(ChainCells(board), c.chain);
    }
}

}  // namespace
}  // namespace chainfall
