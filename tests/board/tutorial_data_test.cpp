/*
 * Tests tutorial records in three stages: parsing the JSON, fitting the chain to a level's board,
 * and loading both by level number. The first two stages go through helpers that turn an
 * AssetError into its text, so a table of bad inputs can be matched against the expected messages.
 * The loading tests run inside an EngineScope on the default asset root, first with records
 * provided by the test and then with the shipped ones.
 */
#include "board/tutorial_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine_scope.h"
#include "platform/assets/asset_error.h"
#include "platform/assets/asset_loader.h"

namespace chainfall {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

// Only AssetError is turned into text; another exception type escapes and fails the test. The word
// returned on success holds no file name, so a bad record that gets through fails the caller's
// match.
std::string RejectionOf(const json& doc) {
    try {
        TutorialData::FromJson(doc, "Tutorials/2.json");
    } catch (const platform::AssetError& e) {
        return e.what();
    }
    return "accepted";
}

// A 3 x 3 board: Color1 down the left column, Color2 at (1, 0), the rest drawn at random.
LevelData SmallLevel() {
    LevelData level;
    level.Name = "2";
    level.Width = 3;
    level.Height = 3;
    // Cells are numbered row by row, index = y * 3 + x, so 0, 3 and 6 are (0, 0), (0, 1) and (0,
    // 2), and cell 1 is (1, 0).
    level.Tiles.assign(9, LevelTileData{TileType::Random});
    for (int cell : {0, 3, 6}) level.Tiles[size_t(cell)] = {TileType::Color, ColorTileType::Color1};
    level.Tiles[1] = {TileType::Color, ColorTileType::Color2};
    return level;
}

std::string MisfitOf(std::vector<int32_t> cells) {
    // Built directly instead of through FromJson, so that only CheckFits can reject the cells. The
    // path passed to it is the one the messages must name.
    TutorialData tutorial{std::move(cells), "Tutorials/Hand"};
    try {
        tutorial.CheckFits(SmallLevel(), "Tutorials/2.json");
    } catch (const platform::AssetError& e) {
        return e.what();
    }
    return "fits";
}

TEST(TutorialRecord, ReadsTheChainAndTheHand) {
    const TutorialData tutorial =
        TutorialData::FromJson({{"IdxList", {31, 32, 33}}, {"Hand", "Tutorials/Hand"}}, "Tutorials/1.json");
    EXPECT_EQ(tutorial.IdxList, (std::vector<int32_t>{31, 32, 33}));
    EXPECT_EQ(tutorial.Hand, "Tutorials/Hand");
    EXPECT_EQ(TutorialData::PathOf(3), "Tutorials/3");
}

TEST(TutorialRecord, BadContentIsRejectedNamingTheFileAndTheField) {
    const json hand = "Tutorials/Hand";
    struct Case {
        const char* name;
        json doc;
        const char* field;
    } cases[] = {
        {"not an object", json::array({1, 2}), "(document)"},
        {"no cell list", {{"Hand", hand}}, "IdxList"},
        {"a list that is not a list", {{"IdxList", 3}, {"Hand", hand}}, "IdxList"},
        {"an empty list", {{"IdxList", json::array()}, {"Hand", hand}}, "IdxList"},
        {"a cell that is not a number", {{"IdxList", {1, "two"}}, {"Hand", hand}}, "IdxList[1]"},
        {"no hand", {{"IdxList", {1, 2}}}, "Hand"},
        {"a hand that is not a name", {{"IdxList", {1, 2}}, {"Hand", 7}}, "Hand"},
        {"an empty hand", {{"IdxList", {1, 2}}, {"Hand", ""}}, "Hand"},
        {"an unknown field", {{"IdxList", {1, 2}}, {"Hand", hand}, {"Speed", 2}}, "Speed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string message = RejectionOf(c.doc);
        EXPECT_THAT(message, HasSubstr("Tutorials/2.json"));
        // For a bad list element the expected text includes its index, so blaming the list as a
        // whole is not enough.
        EXPECT_THAT(message, HasSubstr(c.field));
    }
}

TEST(TutorialRecord, TheChainMustBeOneThePlayerCouldLinkOnTheAuthoredBoard) {
    // Each step moves one row along the Color1 column, and the chain is valid from either end.
    EXPECT_EQ(MisfitOf({0, 3, 6}), "fits");
    EXPECT_EQ(MisfitOf({6, 3, 0}), "fits");
    struct Case {
        const char* name;
        std::vector<int32_t> cells;
        const char* message;
    } cases[] = {
        {"a cell before the board", {-1, 0, 3}, "IdxList[0]: cell -1 is off the 3x3 board"},
        {"a cell past the board", {0, 3, 9}, "IdxList[2]: cell 9 is off the 3x3 board"},
        {"a cell drawn at random", {0, 4}, "IdxList[1]: cell 4 (1, 1) holds no authored colour tile"},
        {"a cell out of reach", {0, 6}, "IdxList[1]: cell 6 (0, 2) is not a neighbour of cell 0 (0, 0)"},
        {"the same cell twice in a row", {0, 0}, "IdxList[1]: cell 0 (0, 0) is not a neighbour"},
        {"a tile of another colour", {0, 1}, "IdxList[1]: cell 1 (1, 0) is not the colour of cell 0 (0, 0)"},
        {"a cell visited again", {0, 3, 0}, "IdxList[2]: cell 0 (0, 0) is already in the chain"},
    };
    // Each row breaks one rule, and the text pins down which rule is reported when several could
    // apply. {0, 0} is a repeat but must be reported as not a neighbour, while {0, 3, 0} steps
    // back to an adjacent cell of the same colour and so must be reported as already in the chain.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string message = MisfitOf(c.cells);
        EXPECT_THAT(message, HasSubstr("Tutorials/2.json"));
        EXPECT_THAT(message, HasSubstr(c.message));
    }
}

TEST(TutorialRecord, LoadingChecksTheRecordAgainstItsLevel) {
    testing::EngineScope scope(platform::AssetLoader::DefaultRoot(nullptr));
    json tiles = json::array();
    for (int i = 0; i < 4; ++i) tiles.push_back({{"TileType", "Color"}});
    // The provided level takes the place of the shipped level 2. Its 2x2 board has cells 0 to 3,
    // which puts cell 7 of the tutorial below off the board.
    scope.Assets().Provide("Levels/2", {{"Width", 2},
                                        {"Height", 2},
                                        {"Moves", 5},
                                        {"Tiles", tiles},
                                        {"AvailableColors", {"Color1"}},
                                        {"Goals", json::array()}});
    scope.Assets().Provide("Tutorials/2", {{"IdxList", {0, 1, 7}}, {"Hand", "Tutorials/Hand"}});
    std::string error;
    EXPECT_EQ(TutorialData::Load(2, &error), nullptr);
    EXPECT_THAT(error, HasSubstr("Tutorials/2.json: IdxList[2]: cell 7 is off the 2x2 board"));
    // The scope sees the shipped assets too, so this needs level 9 to have no tutorial. The
    // earlier error text names Tutorials/2 and cannot satisfy the next check.
    EXPECT_EQ(TutorialData::Load(9, &error), nullptr) << "no tutorial for the level";
    EXPECT_THAT(error, HasSubstr("Tutorials/9"));
}

// The chains the game ships: each a chain of authored tiles on its level's board.
TEST(ShippedTutorials, EachFitsItsLevel) {
    testing::EngineScope scope(platform::AssetLoader::DefaultRoot(nullptr));
    // The list is fixed: a tutorial added for another level is covered only once its number is
    // added here.
    for (int level : {1, 2, 3}) {
        SCOPED_TRACE(level);
        std::string error;
        const auto tutorial = TutorialData::Load(level, &error);
        ASSERT_NE(tutorial, nullptr) << error;
        EXPECT_GE(tutorial->IdxList.size(), 3u) << "a chain the player can release";
        EXPECT_EQ(tutorial->Hand, "Tutorials/Hand");
    }
}

}  // namespace
}  // namespace chainfall
