// The powerup bar in a level as a player meets it, through the sim runner: `powerup NAME` taps the
// bar, the next touch applies the tool, and no move is spent.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "board/board_enums.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/runtime.h"
#include "progress/join_game_helper.h"
#include "scenarios/scenario.h"

namespace chainfall::test {
namespace {

TEST(PowerupFlow, ABombFromTheBarSpendsAUnitAndNoMove) {
    Scenario s("4");  // level 4 allows the crusher, the bomb and the swap
    ASSERT_TRUE(s.Start()) << s.Errors();
    // The stock is written to the preferences once the level is running and before the first dump,
    // so that dump already counts the 3 units.
    s.Runner().Runtime().Prefs().SetInt(PrefKeys::NumBoosters(int(PowerupType::Bomb)), 3);
    const auto dumps = s.Play("dump\npowerup bomb\ntap 1 3\nsettle\ndump");
    ASSERT_EQ(dumps.size(), 2u) << s.Errors();
    EXPECT_EQ(dumps[1]["movesLeft"], dumps[0]["movesLeft"]);
    EXPECT_EQ(int(dumps[1]["stock"]["bomb"]), int(dumps[0]["stock"]["bomb"]) - 1);
    EXPECT_GT(DestroyedTotal(dumps[1], "tiles"), 0);
    EXPECT_EQ(dumps[1]["inputLocked"], false) << "the board is handed back";
}

// Tiles in `cells` of a dump that a hit destroys outright (an overlay would only be stripped).
int BareTiles(const Json& dump, const std::vector<std::pair<int, int>>& cells) {
    int n = 0;
    for (auto [x, y] : cells) {
        const Json& cell = CellAt(dump, x, y);
        // The condition adds 1 or 0. A cell that holds no tile, or a tile under an overlay, adds
        // nothing, so the sum can be smaller than the number of cells passed in.
        n += cell.at("content") == "tile" && cell.at("overlay").is_null();
    }
    return n;
}

// Lists the board row by row as (x, y) pairs, the order of arguments that CellAt and What take.
// The size comes from the dump, so no level's dimensions are built in.
std::vector<std::pair<int, int>> AllCells(const Json& dump) {
    std::vector<std::pair<int, int>> cells;
    for (int y = 0; y < dump.at("height").get<int>(); ++y)
        for (int x = 0; x < dump.at("width").get<int>(); ++x) cells.emplace_back(x, y);
    return cells;
}

// Each tool as docs/sim.md shows it, on level 5, which allows all four: the unit is spent, no
// move, the board handed back, and exactly what the tool reaches is gone.
TEST(PowerupFlow, EachToolFromTheBarDoesItsWorkThroughTheSim) {
    struct Case {
        const char* tool;
        const char* touch;
        const char* sound;
    };
    for (const Case& c :
         {Case{"crusher", "tap 0 0", "CrushUse"}, Case{"bomb", "tap 3 4", "BombUse"},
          Case{"swap", "swipe 0 0 1 1", "SwapUse"}, Case{"colorbomb", "tap 0 0", "BombColorUse"}}) {
        SCOPED_TRACE(c.tool);
        Scenario s("5");
        ASSERT_TRUE(s.Start()) << s.Errors();
        // All four tools get 3 units whichever case runs, so the tool under test must end at
        // exactly 2.
        for (int tool = 0; tool < 4; ++tool)
            s.Runner().Runtime().Prefs().SetInt(PrefKeys::NumBoosters(tool), 3);
        // The first dump is taken before the tool is armed. It is the untouched board from which
        // the expected losses below are worked out.
        const auto dumps = s.Play(std::string("dump\npowerup ") + c.tool + "\n" + c.touch + "\nsettle\ndump");
        ASSERT_EQ(dumps.size(), 2u) << s.Errors();
        const Json &before = dumps[0], &after = dumps[1];
        EXPECT_EQ(after["movesLeft"], before["movesLeft"]);
        EXPECT_EQ(after["stock"][c.tool], 2);
        EXPECT_EQ(after["inputLocked"], false);
        EXPECT_EQ(after["state"], "playing");
        const auto& sounds = after["sounds"];
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), c.sound), sounds.end());
        const std::string tool = c.tool;
        if (tool == "crusher") {
            // This expects 1 when the corner holds a bare tile, and 0 when an overlay takes the
            // hit or no tile is there.
            EXPECT_EQ(DestroyedTotal(after, "tiles"), BareTiles(before, {{0, 0}}));
        } else if (tool == "bomb") {
            // The blast is the 3 by 3 block around the touched cell (3,4): x from 2 to 4, y from 3
            // to 5. At most 9 tiles go, fewer where a cell is not bare.
            EXPECT_EQ(
                DestroyedTotal(after, "tiles"),
                BareTiles(before, {{2, 3}, {3, 3}, {4, 3}, {2, 4}, {3, 4}, {4, 4}, {2, 5}, {3, 5}, {4, 5}}));
        } else if (tool == "swap") {
            // The two cells are diagonal neighbours. Their contents must change places, and the
            // exchange must not destroy a tile.
            EXPECT_EQ(DestroyedTotal(after, "tiles"), 0);
            EXPECT_EQ(What(after, 0, 0), What(before, 1, 1));
            EXPECT_EQ(What(after, 1, 1), What(before, 0, 0));
        } else {
            // The touched cell picks the colour and belongs to the set itself. Tiles of that
            // colour under an overlay are in the list too, but BareTiles leaves them out of the
            // expected count.
            const std::string colour = What(before, 0, 0);
            std::vector<std::pair<int, int>> ofColour;
            for (auto [x, y] : AllCells(before))
                if (What(before, x, y) == colour) ofColour.emplace_back(x, y);
            EXPECT_EQ(Destroyed(after, "tiles", colour), BareTiles(before, ofColour));
            // Total and colour count being equal proves that no tile of another colour went with
            // them.
            EXPECT_EQ(DestroyedTotal(after, "tiles"), Destroyed(after, "tiles", colour));
        }
    }
}

TEST(PowerupFlow, PausingGivesAnArmedToolBack) {
    Scenario s("4");
    ASSERT_TRUE(s.Start()) << s.Errors();
    s.Runner().Runtime().Prefs().SetInt(PrefKeys::NumBoosters(int(PowerupType::Bomb)), 3);
    // No touch follows the arming, so the tool is still waiting when the pause popup opens. The
    // stock goes from 3 to 2 and back to 3.
    const auto dumps = s.Play("powerup bomb\ndump\nbutton settings\nwait 0.5\ndump");
    ASSERT_EQ(dumps.size(), 2u) << s.Errors();
    EXPECT_EQ(dumps[0]["stock"]["bomb"], 2) << "arming takes the unit";
    EXPECT_EQ(dumps[1]["dialogs"], Json::array({"Popups/PausePopup"}));
    EXPECT_EQ(dumps[1]["stock"]["bomb"], 3) << "the pause gives it back";
}

TEST(PowerupFlow, ALevelThatForbidsTheToolsShowsNoBarButtons) {
    Scenario s("1");
    ASSERT_TRUE(s.Start()) << s.Errors();
    const Json dump = s.Dump();
    for (const char* tool : {"crusher", "bomb", "swap", "colorbomb"})
        EXPECT_EQ(std::count(dump["buttons"].begin(), dump["buttons"].end(), tool), 0) << tool;
    // The dumps are of no interest here. Asking for a tool the level does not offer must end the
    // script with a bad input status.
    s.Play("powerup bomb");
    EXPECT_EQ(s.Status(), SimBadInput);
}

}  // namespace
}  // namespace chainfall::test
