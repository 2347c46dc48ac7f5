/*
 * Plays a small board frame by frame and checks when the suggestion hint appears, how its tiles
 * look and what takes it away. One route goes through the search: RequestSearch starts a 5 s wait
 * that ends in the hint, unless a press or a newer search comes first. The other calls
 * SuggestionHint::Display and Remove directly and needs no wait. Both routes reach the same hint
 * object, read back through its tile list, the active glows, the animator states and the scales.
 */
#include "systems/suggestion_hint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/scene/animator.h"
#include "platform/scene/game_object.h"
#include "pools/object_pool.h"
#include "systems/possible_move_board.h"
#include "systems/tile_utils.h"

namespace chainfall {
namespace {

using platform::Entity;
using testing::MoveBoard;

// One move: the top row.
const std::vector<std::string> kOneMove = {
    "1 1 1",
    "2 3 2",
};

int Glows(MoveBoard& board) {
    int count = 0;
    for (const auto& child : board.particles.SelectionParticlePool()->Object().Children())
        count += child->ActiveSelf() ? 1 : 0;
    return count;
}

std::string AnimatorState(MoveBoard& board, int idx) {
    return board.VisualAt(idx)->GetComponent<platform::Animator>()->State();
}

float Scale(MoveBoard& board, int idx) {
    return board.VisualAt(idx)->GetTransform().LocalScale.x;
}

// Keeps the order of the cells, so a comparison with HintedTiles checks the order as well as the
// tiles.
std::vector<Entity> EntitiesAt(MoveBoard& board, const std::vector<int>& cells) {
    std::vector<Entity> entities;
    for (int c : cells) entities.push_back(board.EntityAt(c));
    return entities;
}

// The static Display and Remove act on this same object, so their effect can be read here.
SuggestionHint& Hint(MoveBoard& board) {
    return board.search.Hint();
}

TEST(SuggestionHint, ComesExactlyFiveSecondsAfterTheSearchAndPulses) {
    MoveBoard board(kOneMove);
    board.Turn().InputLocked = true;  // as the end of a settle leaves it until the hint is due
    board.RequestSearch();
    // Stops one frame short of 5 s, so the single frame that follows must be the one that brings
    // the hint.
    board.Frames(MoveBoard::FramesOf(5) - 1);
    EXPECT_FALSE(Hint(board).IsShowing());
    EXPECT_EQ(Glows(board), 0);

    board.Frames(1);
    ASSERT_TRUE(Hint(board).IsShowing());
    EXPECT_FALSE(board.Turn().InputLocked) << "the hint opens the board";
    EXPECT_EQ(Hint(board).HintedTiles(), EntitiesAt(board, {0, 1, 2}));
    EXPECT_EQ(Glows(board), 3);
    for (int c : {0, 1, 2}) EXPECT_EQ(AnimatorState(board, c), "Pressed") << c;

    float smallest = 10, largest = 0;
    for (int frame = 0; frame < MoveBoard::FramesOf(1.5f); ++frame) {
        board.Frames(1);
        smallest = std::min(smallest, Scale(board, 1));
        largest = std::max(largest, Scale(board, 1));
    }
    EXPECT_NEAR(smallest, SuggestionHint::PulseScale, 0.01f);
    EXPECT_GT(largest, 1.16f);
    EXPECT_EQ(Scale(board, 3), 1.f) << "tiles outside the hint stay still";
}

// The press on a hinted tile keeps that tile pressed; every other hinted tile lets go.
TEST(SuggestionHint, APressRemovesTheShownHint) {
    // Cell 3 starts the bottom row, outside the hint, so all three hinted tiles go idle. Cell 0 is
    // hinted and stays pressed while 1 and 2 let go.
    for (const int pressed : {3, 0}) {
        SCOPED_TRACE(pressed);
        MoveBoard board(kOneMove);
        board.RequestSearch();
        board.Frames(MoveBoard::FramesOf(5));
        ASSERT_TRUE(Hint(board).IsShowing());

        board.Press(pressed);
        EXPECT_FALSE(Hint(board).IsShowing());
        EXPECT_EQ(Glows(board), 1) << "only the glow of the press";
        for (int c : {0, 1, 2}) EXPECT_EQ(AnimatorState(board, c), c == pressed ? "Pressed" : "Idle") << c;
        board.Release();
        board.Frames(MoveBoard::FramesOf(0.5f));
        for (int c : {0, 1, 2}) EXPECT_FLOAT_EQ(Scale(board, c), 1.f) << "the pulse is over: " << c;
    }
}

TEST(SuggestionHint, APressCancelsAPendingHint) {
    MoveBoard board(kOneMove);
    board.RequestSearch();
    board.Frames(MoveBoard::FramesOf(2));
    board.Press(3);
    board.Release();
    // With the 2 s before the press this makes 8 s since the search, well past the 5 s at which
    // the hint was due.
    board.Frames(MoveBoard::FramesOf(6));
    EXPECT_FALSE(Hint(board).IsShowing());
    EXPECT_EQ(Glows(board), 0);
}

TEST(SuggestionHint, ANewSearchRestartsTheWait) {
    MoveBoard board(kOneMove);
    board.RequestSearch();
    board.Frames(MoveBoard::FramesOf(3));
    board.RequestSearch();
    // Now 8 s less a frame since the first search but 5 s less a frame since the second. A first
    // timer still running would have shown the hint at 5 s.
    board.Frames(MoveBoard::FramesOf(5) - 1);
    EXPECT_FALSE(Hint(board).IsShowing()) << "the first timer was killed";
    board.Frames(1);
    EXPECT_TRUE(Hint(board).IsShowing());
}

TEST(SuggestionHint, IsNotShownWhileAChainIsDraggedOrInputIsLocked) {
    MoveBoard board(kOneMove);
    board.Press(3);
    SuggestionHint::Display({0, 1, 2});
    EXPECT_FALSE(Hint(board).IsShowing());
    // Ends the drag, so the next refusal can only come from the lock.
    board.Release();

    board.Turn().InputLocked = true;
    SuggestionHint::Display({0, 1, 2});
    EXPECT_FALSE(Hint(board).IsShowing());

    board.Turn().InputLocked = false;
    SuggestionHint::Display({0, 1, 2});
    EXPECT_TRUE(Hint(board).IsShowing());
}

TEST(SuggestionHint, SkipsCellsOffTheBoardOrWithoutATile) {
    MoveBoard board({"1 1 1", "2 o k"});
    // The board has cells 0 to 5: -1, 6 and 100 lie off it, and 4 and 5 hold no tile, which leaves
    // cell 0.
    SuggestionHint::Display({-1, 0, 4, 5, 6, 100});
    EXPECT_TRUE(Hint(board).IsShowing());
    EXPECT_EQ(Hint(board).HintedTiles(), EntitiesAt(board, {0}));
    EXPECT_EQ(Glows(board), 1);
}

// Other code (powerups, a knife's end, the end of the level) removes it through the same call,
// even when a hinted tile has gone in the meantime.
TEST(SuggestionHint, RemovalSkipsTilesThatAreGone) {
    MoveBoard board(kOneMove);
    SuggestionHint::Display({0, 1, 2});
    BoardCells& lc = board.Cells();
    // Empties cell 0 while the hint is on, so Remove meets a hinted tile whose cell has no visual
    // any more.
    TileUtils::DestroyTile(0, lc.TileEntities, lc.TileGos, lc.Slots, &board.particles, false);

    SuggestionHint::Remove();
    EXPECT_FALSE(Hint(board).IsShowing());
    EXPECT_EQ(Glows(board), 0);
    for (int c : {1, 2}) EXPECT_EQ(AnimatorState(board, c), "Idle") << c;
}

}  // namespace
}  // namespace chainfall
