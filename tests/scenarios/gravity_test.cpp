// How a turn settles the board: falls, holes, fixed blockers, refill and collectibles.
#include <gtest/gtest.h>

#include "board/level_session.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/game_object.h"
#include "scenarios/scenario.h"

namespace chainfall::test {
namespace {

using Board = std::vector<std::string>;

TEST(GravityScenario, TheBoardAfterATurn) {
    // Swipes are column and row pairs counted from the top left, and in these cases each new tile
    // is a Color6. In the stone case the 3 on the left and the 2 on the right could both slide
    // under the stone in column 1; the 2 does, so column 2 gets two new tiles and column 0 only
    // one. The stone itself goes from S3 to Stone2.
    struct Case {
        const char* name;
        const char* fixture;
        const char* gesture;
        Board settled;
    } cases[] = {
        {"tiles fall straight down in their order, new ones fill the top",  // 2 3 4 / 3 4 2 / 4 2 3 / 1 1 1
         "901.json",
         "swipe 0 3 1 3 2 3",
         {"Color6 Color6 Color6", "Color2 Color3 Color4", "Color3 Color4 Color2", "Color4 Color2 Color3"}},
        {"tiles fall past a hole, which is never filled",  // 2 3 2 / 3 5 3 / 2 H 2 / 5 2 5 / 1 1 1
         "909.json",
         "swipe 0 4 1 4 2 4",
         {"Color6 Color6 Color6", "Color2 Color3 Color2", "Color3 hole Color3", "Color2 Color5 Color2",
          "Color5 Color2 Color5"}},
        {"the cell under a fixed stone is filled from the side, the right side first on a tie",
         "910.json",
         "swipe 0 2 1 2 2 2",  // 5 3 3 4 / 3 S3 2 4 / 1 1 1 4
         {"Color6 Color3 Color6 Color4", "Color5 Stone2 Color6 Color4", "Color3 Color2 Color3 Color4"}},
        {"a vertical chain: the column is refilled, the rest stays",  // 2 1 3 / 3 1 2 / 2 1 3 / 4 4 4
         "911.json",
         "swipe 1 0 1 1 1 2",
         {"Color2 Color6 Color3", "Color3 Color6 Color2", "Color2 Color6 Color3", "Color4 Color4 Color4"}},
        {"cakes landing on the last row or on holes leave; one resting on a tile stays",
         "912.json",
         "swipe 0 3 1 2 2 2 3 2",  // 2 3 2 3 / 3 2 K K / K 1 1 1 / 1 4 H 5
         {"Color6 Color6 Color6 Color6", "Color6 Color3 Color6 Color3", "Color2 Color2 Color2 Cake",
          "Color3 Color4 hole Color5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s(ScenarioFixture(c.fixture));
        ASSERT_TRUE(s.Start()) << s.Errors();
        // Without settle the dump could show the board in mid-fall.
        auto dumps = s.Play(std::string(c.gesture) + "\nsettle\ndump");
        ASSERT_EQ(dumps.size(), 1u) << s.Errors();
        EXPECT_EQ(Rows(dumps[0]), c.settled);
        EXPECT_EQ(dumps[0]["movesLeft"], 4);
        // The message is built only when the check fails, and then the list has a first element.
        EXPECT_TRUE(s.LoggedErrors().empty()) << s.LoggedErrors().front();
    }
}

TEST(GravityScenario, ACollectibleReachingTheBottomIsCollectedAndCounted) {
    Scenario s(ScenarioFixture("912.json"));
    ASSERT_TRUE(s.Start()) << s.Errors();
    auto dumps = s.Play("swipe 0 3 1 2 2 2 3 2\nsettle\ndump");
    ASSERT_EQ(dumps.size(), 1u) << s.Errors();
    const Json& d = dumps[0];
    // The cakes of columns 0 and 2 leave, one from the last row and one from above the hole; the
    // one in column 3 stops on the Color5 tile and is still to be collected.
    EXPECT_EQ(Destroyed(d, "collectibles", "Cake"), 2);
    EXPECT_EQ(d["goals"][0]["target"], Json("Cake"));
    EXPECT_EQ(d["goals"][0]["remaining"], 1);
    EXPECT_EQ(std::count(d["sounds"].begin(), d["sounds"].end(), "Collectable"), 2);
}

// 911: the vertical chain empties the top three cells of column 1.
TEST(GravityScenario, NewTilesOfAColumnDropInAsOneStack) {
    Scenario s(ScenarioFixture("911.json"));
    ASSERT_TRUE(s.Start()) << s.Errors();
    // No settle here, so that the refill can be stepped through frame by frame.
    s.Play("swipe 1 0 1 1 1 2");
    ASSERT_EQ(s.Status(), SimOk) << s.Errors();
    platform::Runtime& rt = s.Runner().Runtime();
    LevelSession* session = LevelSession::Of(rt.GetWorld());
    ASSERT_NE(session, nullptr);
    const BoardCells* board = &session->Board;
    // The board is three cells wide and stored row by row, so column 1 holds cells 0 * 3 + 1, 1 *
    // 3 + 1 and 2 * 3 + 1.
    const int column[] = {1, 4, 7};
    auto refilled = [&] {
        for (int i : column)
            if (!board->TileGos[size_t(i)]) return false;
        return true;
    };
    // Stops at the frame that makes the new tiles, before another step could move them from their
    // starting height. The limit of five frames keeps a missing refill from looping forever.
    for (int frame = 0; frame < 5 && !refilled(); ++frame) rt.Step();
    ASSERT_TRUE(refilled());
    for (int i : column) {
        const platform::Vec3 start = board->TileGos[size_t(i)]->GetTransform().Position();
        const platform::Vec3 cell = board->TilePositions[size_t(i)];
        EXPECT_NEAR(start.x, cell.x, 1e-4) << "cell " << i;
        // The same distance for all three keeps their spacing: the tile for row 2 starts one row
        // above the board, and the tile for row 0 three rows above it.
        EXPECT_NEAR(start.y - cell.y, 3 * board->spriteHeight, 1e-3)
            << "cell " << i << " starts three rows up";
    }
    ASSERT_TRUE(s.Runner().Settle());
    for (int i : column)
        EXPECT_NEAR(board->TileGos[size_t(i)]->GetTransform().Position().y, board->TilePositions[size_t(i)].y,
                    1e-3);
}

}  // namespace
}  // namespace chainfall::test
