/*
 * Follows a reshuffle from the vain search to the landed tiles. A search without a move leaves a
 * SwapTileEvent; the next frame consumes it, sets IsSwapping and locks input; 2 s later the tiles
 * trade cells in pairs, SwapCount goes up and a new search is requested. The cell table changes at
 * once while the visuals still travel, so the tests compare the two to see when the board may
 * open. After three shuffles in vain a fourth request only raises the count to 4, which ends the
 * reshuffles for the level.
 */
#include "systems/swap_all_tile_system.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/level_session.h"
#include "pieces/tile.h"
#include "platform/scene/game_object.h"
#include "systems/possible_move_board.h"
#include "systems/turn_settled.h"

namespace chainfall {
namespace {

using platform::Entity;
using testing::MoveBoard;

// No two tiles of a colour touch, so the board has no move.
const std::vector<std::string> kStuck = {
    "1 2 3 4",
    "3 # 1 2",
    "1 2 o 4",
    "3 4 1 2",
};
// Two tiles of each colour: no shuffle can ever make a move.
const std::vector<std::string> kHopeless = {
    "1 1 2",
    "2 3 3",
};

// Turns the cell table round so that a tile can be followed across a shuffle. Cells that hold the
// same value would share one key, and the last cell would win.
std::unordered_map<Entity, int> CellsByEntity(MoveBoard& board) {
    std::unordered_map<Entity, int> cells;
    for (int i = 0; i < board.CellCount(); ++i) cells[board.EntityAt(i)] = i;
    return cells;
}

// Every registered object is where the cell table says, in data and on screen.
void ExpectBoardConsistent(MoveBoard& board) {
    auto& entities = board.world.Entities();
    for (int i = 0; i < board.CellCount(); ++i) {
        const Entity e = board.EntityAt(i);
        const TilePosition* cell = entities.TryGetComponentData<TilePosition>(e);
        // An entity without a TilePosition, such as the hole, has no place of its own to compare.
        if (!cell) continue;
        EXPECT_EQ(board.Index(cell->X, cell->Y), i);
        const platform::Vec3 centre = board.Cells().TilePositions[size_t(i)];
        const WorldPosition world = entities.GetComponentData<WorldPosition>(e);
        EXPECT_EQ(world.Value(), centre) << i;
        // Guards the dereferences below. In a helper a failed ASSERT returns from the helper only,
        // and the calling test goes on.
        ASSERT_NE(board.VisualAt(i), nullptr) << i;
        EXPECT_EQ(EntityOf(*board.VisualAt(i)), e) << i;
        EXPECT_EQ(board.VisualAt(i)->GetTransform().Position(), centre) << i;
    }
}

TEST(SwapAllTile, AStuckBoardIsShuffledInPairsTwoSecondsAfterTheAnnouncement) {
    MoveBoard board(kStuck);
    const std::unordered_map<Entity, int> before = CellsByEntity(board);
    board.RequestSearch();
    ASSERT_EQ(board.Count<SwapTileEvent>(), 1u);

    board.Frames(1);
    EXPECT_TRUE(board.Turn().IsSwapping);
    EXPECT_TRUE(board.Turn().InputLocked);
    EXPECT_EQ(board.Count<SwapTileEvent>(), 0u);
    // With the search running, the tag would be consumed before it could be counted.
    board.search.Enabled = false;  // to see the request for the next search
    board.Frames(MoveBoard::FramesOf(2) - 1);
    EXPECT_TRUE(board.Turn().IsSwapping) << "the notice's 2 s are not over";
    EXPECT_EQ(CellsByEntity(board), before);
    EXPECT_EQ(board.Turn().SwapCount, 0);

    // The frame that completes the 2 s: one frame earlier the tiles still stood in their old
    // cells.
    board.Frames(1);
    EXPECT_FALSE(board.Turn().IsSwapping);
    EXPECT_EQ(board.Turn().SwapCount, 1);
    EXPECT_EQ(board.Count<CheckPossibleMoveTag>(), 1u) << "the shuffled board is searched next";

    // A random pairing: the tile from a went to b exactly when the tile from b went to a.
    const std::unordered_map<Entity, int> after = CellsByEntity(board);
    // If the tile of cell 0 went to 5, moved[0] is 5 and moved[5] must be 0. A ring such as 0 to 5
    // to 7 fails, as moved[5] would be 7.
    std::map<int, int> moved;  // old cell -> new cell
    for (auto [e, cell] : before) moved[cell] = after.at(e);
    int swapped = 0;
    for (auto [from, to] : moved) {
        EXPECT_EQ(moved[to], from) << from << " -> " << to;
        swapped += from != to;
    }
    EXPECT_GT(swapped, 0);
    for (const int fixed : {board.Index(1, 1), board.Index(2, 2)})
        EXPECT_EQ(moved[fixed], fixed) << "the stone and the hole stay";

    // The cell table is final already; the visuals need MoveTime to reach their new centres.
    board.Frames(MoveBoard::FramesOf(SwapAllTileSystem::MoveTime));
    ExpectBoardConsistent(board);
}

// A swipe over tiles still trading places would take cells their pictures have not reached.
TEST(SwapAllTile, TheBoardOpensOnlyOnceTheShuffledTilesHaveLanded) {
    MoveBoard board(kStuck);
    board.RequestSearch();
    board.Frames(1);
    board.search.Enabled = false;          // the shuffled board is not searched, so nothing else moves
    board.Session().TakeDialogRequests();  // the in-level screen would show the notice
    board.Frames(MoveBoard::FramesOf(2));
    ASSERT_EQ(board.Turn().SwapCount, 1);

    int framesInFlight = 0, framesOpenInFlight = 0;
    for (int frame = 0; frame < MoveBoard::FramesOf(1); ++frame) {
        bool inFlight = false;
        for (int i = 0; i < board.CellCount(); ++i)
            if (board.VisualAt(i) &&
                board.VisualAt(i)->GetTransform().Position() != board.Cells().TilePositions[size_t(i)])
                inFlight = true;
        framesInFlight += inFlight;
        // The board counts as open if either the lock is off or the turn reads as settled, so both
        // must hold until the last tile has landed.
        framesOpenInFlight += inFlight && (!board.Turn().InputLocked || IsTurnSettled(board.world));
        // Steps after the sample, so the very frame of the shuffle is looked at too.
        board.Frames(1);
    }
    EXPECT_EQ(framesOpenInFlight, 0) << "of " << framesInFlight << " frames with tiles in flight";
    // Without a frame in flight the zero above would prove nothing.
    EXPECT_GT(framesInFlight, 0);
    EXPECT_FALSE(board.Turn().InputLocked);
    EXPECT_TRUE(IsTurnSettled(board.world));
    ExpectBoardConsistent(board);
}

TEST(SwapAllTile, AReshuffleAnnouncedWhileTheLastOneLandsKeepsTheBoardLocked) {
    MoveBoard board(kHopeless);
    board.RequestSearch();
    int framesOpenWhileAnnounced = 0, framesAnnounced = 0;
    for (int frame = 0; frame < MoveBoard::FramesOf(5); ++frame) {
        board.Frames(1);
        // Leaves only the frames after the first shuffle in which a further one is announced, when
        // landing tiles could wrongly release the lock.
        if (board.Turn().SwapCount < 1 || !board.Turn().IsSwapping) continue;
        ++framesAnnounced;
        framesOpenWhileAnnounced += !board.Turn().InputLocked;
    }
    ASSERT_GE(board.Turn().SwapCount, 2);
    EXPECT_GT(framesAnnounced, 0);
    EXPECT_EQ(framesOpenWhileAnnounced, 0);
}

TEST(SwapAllTile, ThreeReshufflesInARowWithoutAMoveGiveUp) {
    MoveBoard board(kHopeless);
    board.RequestSearch();
    // Up to the frame of the third shuffle, which also searches the result in vain.
    for (int frame = 0; frame < MoveBoard::FramesOf(10); ++frame) {
        board.Frames(1);
        // Stops while the fourth SwapTileEvent is still pending; another frame would consume it.
        if (board.Turn().SwapCount == 3 && !board.Turn().IsSwapping) break;
    }
    ASSERT_EQ(board.Turn().SwapCount, 3);
    ASSERT_EQ(board.Count<SwapTileEvent>(), 1u);
    const std::unordered_map<Entity, int> settled = CellsByEntity(board);

    board.Frames(MoveBoard::FramesOf(5));
    EXPECT_EQ(board.Turn().SwapCount, 4) << "the fourth request is not shuffled but ends the reshuffles";
    EXPECT_FALSE(board.Turn().IsSwapping);
    EXPECT_EQ(CellsByEntity(board), settled);
    EXPECT_EQ(
        board.Count<SwapTileEvent>() + board.Count<GravityFinishedEvent>() + board.Count<MatchEndEvent>(),
        0u);

    // A fresh request after giving up. 3 s would be enough for the 2 s notice and a shuffle, yet
    // the count must stay at 4.
    board.RequestSearch();
    board.Frames(MoveBoard::FramesOf(3));
    EXPECT_EQ(board.Turn().SwapCount, 4) << "a stuck board is not searched again";
    EXPECT_EQ(CellsByEntity(board), settled);
}

TEST(SwapAllTile, AfterAWinNoReshuffleStarts) {
    MoveBoard board(kStuck);
    const std::unordered_map<Entity, int> before = CellsByEntity(board);
    board.Session().Outcome = LevelOutcome::Won;
    // Placed directly, without a search, so the event meets a level that is already won. It must
    // still be consumed, or it would linger in the world.
    board.world.Entities().CreateEntity(SwapTileEvent{});
    board.Frames(MoveBoard::FramesOf(3));
    EXPECT_EQ(board.Count<SwapTileEvent>(), 0u);
    EXPECT_FALSE(board.Turn().IsSwapping);
    EXPECT_FALSE(board.Turn().InputLocked);
    EXPECT_EQ(board.Turn().SwapCount, 0);
    EXPECT_EQ(CellsByEntity(board), before);
}

TEST(SwapAllTile, SwapEntityTradesOnlyWhatBothCellsHave) {
    MoveBoard board({"1 2 o"});
    std::vector<Entity>& tiles = board.Cells().TileEntities;
    const std::vector<Entity> start = tiles;
    auto& entities = board.world.Entities();

    // The board has cells 0 to 2, so 3 is the first index past the end and -1 lies before the
    // start.
    board.reshuffle.SwapEntity(tiles, 0, 3);
    board.reshuffle.SwapEntity(tiles, -1, 0);
    board.reshuffle.SwapEntity(tiles, 1, 2);  // the hole has no TilePosition
    EXPECT_EQ(tiles, start);
    EXPECT_EQ(entities.GetComponentData<TilePosition>(tiles[1]).X, 1);

    board.reshuffle.SwapEntity(tiles, 0, 1);
    EXPECT_EQ(tiles[0], start[1]);
    EXPECT_EQ(tiles[1], start[0]);
    // Positions belong to the cell, not to the tile: the entity now in cell 0 reads X 0, and its
    // WorldPosition is that cell's centre, with no frame run in between.
    EXPECT_EQ(entities.GetComponentData<TilePosition>(tiles[0]).X, 0);
    EXPECT_EQ(entities.GetComponentData<TilePosition>(tiles[1]).X, 1);
    EXPECT_EQ(entities.GetComponentData<WorldPosition>(tiles[0]).Value(), board.Cells().TilePositions[0]);
}

}  // namespace
}  // namespace chainfall
