/*
 * Checks how the search for a possible move judges small boards written as rows: it either hints a
 * group of at least three linked tiles or asks for a reshuffle. Each scene builds a MoveBoard,
 * places a request as a tag or through the turn-end events, and reads the result from the session,
 * the turn state and the events left in the world. One test drives the search job by hand to look
 * at the grouping alone. Flags such as the outcome, the tutorial or a running swap must be set
 * before RequestSearch, because that call already steps the frame.
 */
#include "systems/possible_move_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/level_session.h"
#include "systems/possible_move_board.h"

namespace chainfall {
namespace {

using testing::MoveBoard;

struct SearchCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<int32_t> hinted;  // empty: no move, a reshuffle is asked for
};

// Indexes run in reading order, so on a board three cells wide 4 is (1, 1). In the last case the 2
// at index 0 has no partner, index 1 reaches 4 and then 8, and that group wins although the 3s
// form a larger one of five.
const SearchCase kSearchCases[] = {
    {"a diagonal is a chain", {"1 2 3", "3 1 2", "2 3 1"}, {0, 4, 8}},
    {"the only group bends through a corner", {"1 2 3", "2 3 1", "3 1 2"}, {2, 4, 6}},
    {"held tiles join a group started from a free one", {"1c 1c 1", "2  3  2"}, {2, 1, 0}},
    {"a group of held tiles only is no move", {"1c 1c 1c", "2  3  2"}, {}},
    {"blockers, holes, collectibles and empty cells start nothing and link nothing",
     {"1 # 2 o 1", "k 2 . 1 k", "1 o 3 # 3"},
     {}},
    {"the first group in reading order is hinted, in the order it was reached",
     {"2 1 2 3", "1 3 3 2", "1 2 3 3"},
     {1, 4, 8}},
};

TEST(PossibleMoveSearch, FindsTheFirstGroupOfThreeOrAsksForAReshuffle) {
    for (const SearchCase& c : kSearchCases) {
        SCOPED_TRACE(c.name);
        MoveBoard board(c.rows);
        board.RequestSearch();
        EXPECT_EQ(board.Count<CheckPossibleMoveTag>(), 0u) << "the search consumes its request";
        if (c.hinted.empty()) {
            EXPECT_EQ(board.Count<SwapTileEvent>(), 1u);
            EXPECT_TRUE(board.Session().SuggestIndexes.empty());
            EXPECT_FALSE(board.Session().SuggestSequence.IsActive());
        } else {
            EXPECT_EQ(board.Count<SwapTileEvent>(), 0u);
            EXPECT_EQ(board.Session().SuggestIndexes, c.hinted);
            EXPECT_TRUE(board.Session().SuggestSequence.IsActive()) << "the hint timer is armed";
        }
    }
}

TEST(PossibleMoveSearch, GroupSizeCountsEveryLinkedTileOfTheStartColour) {
    MoveBoard board({"1 1 2", "2 1 1", "1c 2 1"});
    PossibleMoveScratch scratch;
    PossibleMoveJob job;
    job.Session = &board.Session();
    job.Tiles = &board.Cells().TileEntities;
    job.Width = 3;
    job.Height = 3;
    job.Entities = &board.world.Entities();
    job.Scratch = &scratch;
    job.Execute();  // reads the board into the scratch

    std::vector<int32_t> group;
    // From 0 the search takes 1 and 4, from 1 it adds 5, and from 4 it adds 6 and 8.
    EXPECT_EQ(job.CheckTile(0, group), 6) << "through the held tile at (0,2)";
    EXPECT_EQ(group, (std::vector<int32_t>{0, 1, 4, 5, 6, 8}))
        << "breadth first, neighbours in their fixed order";
    // The same vector goes into each call, so the last check also shows that CheckTile replaces
    // the old content.
    EXPECT_EQ(job.CheckTile(2, group), 1);
    EXPECT_EQ(job.CheckTile(3, group), 2) << "(0,1) and (1,2) touch diagonally";
    EXPECT_EQ(group, (std::vector<int32_t>{3, 7}));
}

TEST(PossibleMoveSearch, AFoundMoveResetsTheReshuffleCount) {
    MoveBoard board({"1 1 1", "2 3 2"});
    board.Turn().SwapCount = 2;
    board.RequestSearch();
    EXPECT_EQ(board.Turn().SwapCount, 0);
}

TEST(PossibleMoveSearch, DuringATutorialAMoveIsEnoughWithoutHintOrReset) {
    MoveBoard board({"1 1 1", "2 3 2"});
    board.Session().IsTutorial = true;
    board.Turn().SwapCount = 2;
    board.RequestSearch();
    EXPECT_EQ(board.Turn().SwapCount, 2);
    EXPECT_TRUE(board.Session().SuggestIndexes.empty());
    EXPECT_EQ(board.Count<SwapTileEvent>(), 0u);
    board.Frames(MoveBoard::FramesOf(6));
    EXPECT_FALSE(board.search.Hint().IsShowing());
}

TEST(PossibleMoveSearch, AfterAWinNothingFollows) {
    // Each colour has just two tiles here, so without the win this board would ask for a
    // reshuffle.
    MoveBoard stuck({"1 2 3", "2 3 1"});
    stuck.Session().Outcome = LevelOutcome::Won;
    stuck.RequestSearch();
    stuck.Frames(2);
    EXPECT_EQ(stuck.Count<SwapTileEvent>(), 0u) << "no reshuffle is asked for";

    MoveBoard open({"1 1 1", "2 3 2"});
    open.Session().Outcome = LevelOutcome::Won;
    open.RequestSearch();
    EXPECT_TRUE(open.Session().SuggestIndexes.empty()) << "no hint is armed";
    EXPECT_FALSE(open.Session().SuggestSequence.IsActive());
}

TEST(PossibleMoveSearch, WaitsForAnAnnouncedReshuffleAndKeepsItsRequest) {
    MoveBoard board({"1 1 1", "2 3 2"});
    board.Turn().IsSwapping = true;
    board.RequestSearch();
    EXPECT_EQ(board.Count<CheckPossibleMoveTag>(), 1u);
    EXPECT_TRUE(board.Session().SuggestIndexes.empty());

    // No second request is made: the tag kept through the blocked frame has to be enough.
    board.Turn().IsSwapping = false;
    board.Frames(1);
    EXPECT_EQ(board.Count<CheckPossibleMoveTag>(), 0u);
    EXPECT_EQ(board.Session().SuggestIndexes, (std::vector<int32_t>{0, 1, 2}));
}

// The turn-end relay is the other way in: a MatchEndEvent lasts one pass of the search and the
// reshuffle, and the search still sees it.
TEST(PossibleMoveSearch, RunsOnTheTurnEndRelay) {
    // No colour has three tiles, so the way from GravityFinishedEvent to SwapTileEvent must be
    // completed within this one frame.
    MoveBoard board({"1 2 3", "2 3 1"});
    board.world.Entities().CreateEntity(GravityFinishedEvent{});
    board.Frames(1);
    EXPECT_EQ(board.Count<MatchEndEvent>(), 0u);
    EXPECT_EQ(board.Count<SwapTileEvent>(), 1u);
}

}  // namespace
}  // namespace chainfall
