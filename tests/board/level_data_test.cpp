/*
 * Tests how level records are read, checked and prepared for play, and how FileUtils finds them.
 * The first half feeds JSON to LevelData::FromJson and checks the fields, the defaults and the
 * exact rejection messages; the middle part calls Initialize and InitGoal on levels built by hand.
 * The last part loads through FileUtils in two ways: by level number, which goes through the
 * current engine's asset loader, and by plain file path, which works with no engine set up here.
 * On failure both return null, and the tests check where the message ends up.
 */
#include "board/level_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "board/file_utils.h"
#include "engine_scope.h"
#include "platform/assets/asset_error.h"
#include "platform/services_test_support.h"

namespace chainfall {
namespace {

using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The directory comes from a macro that must be defined when compiling, so the tests do not depend
// on the working directory.
const std::filesystem::path Fixtures = std::filesystem::path(CHAINFALL_TEST_FIXTURES) / "levels";

// A missing fixture makes parse throw on the empty input, so the test fails instead of running on
// an empty document.
json ReadFixture(const std::string& name) {
    std::ifstream in(Fixtures / name);
    return json::parse(in);
}

// Uses the fixed path Levels/3.json, which is why the expected messages below start with it.
// Returns "accepted" when nothing is thrown, so a missing check reads clearly in the failure.
std::string RejectionOf(const json& doc) {
    try {
        LevelData::FromJson(doc, "Levels/3.json");
    } catch (const platform::AssetError& e) {
        return e.what();
    }
    return "accepted";
}

// Builds a JSON array of count copies of one cell. The default is a plain Color cell, which needs
// no colour list and so is valid by itself.
json Cells(int count, const json& cell = {{"TileType", "Color"}}) {
    return json(std::vector<json>(count, cell));
}

TEST(LevelDataTest, ReadsTheDocumentedForm) {
    // The name comes from the path, not from the document: Levels/7.json loses its folder and
    // extension and gives "7", although the fixture file has another name.
    LevelData level = LevelData::FromJson(ReadFixture("formats_example.json"), "Levels/7.json");

    EXPECT_EQ(level.Name, "7");
    EXPECT_EQ(level.Number(), 7);
    EXPECT_EQ(level.Width, 3);
    EXPECT_EQ(level.Height, 2);
    EXPECT_EQ(level.Moves, 20);
    EXPECT_EQ(level.Star1Score, 300);
    EXPECT_EQ(level.Star2Score, 600);
    EXPECT_EQ(level.Star3Score, 1000);
    EXPECT_TRUE(level.IsCrusherAvailable);
    EXPECT_TRUE(level.IsBombAvailable);
    EXPECT_FALSE(level.IsSwapAvailable);
    EXPECT_FALSE(level.IsColorBombAvailable);
    EXPECT_TRUE(level.EndGameAward);
    EXPECT_FALSE(level.IsArrowDown);

    // Width 3 times Height 2 gives six cells. ASSERT stops here on a wrong count, before the lines
    // below index past the end.
    ASSERT_EQ(level.Tiles.size(), 6u);
    EXPECT_EQ(level.Tiles[0].TileType, TileType::Color);
    EXPECT_EQ(level.Tiles[0].ColorTileType, ColorTileType::Color1);
    // Floor is separate from what lies on it: this colour tile has Ice2 beneath, and the Random
    // cell at index 5 has Jelly.
    EXPECT_EQ(level.Tiles[0].SlotType, SlotType::Ice2);
    EXPECT_EQ(level.Tiles[1].TileType, TileType::RandomColor);
    EXPECT_EQ(level.Tiles[1].RandomColorTileType, RandomColorTileType::RandomColor2);
    EXPECT_EQ(level.Tiles[2].TileType, TileType::Blocker);
    EXPECT_EQ(level.Tiles[2].BlockerType, BlockerType::Stone2);
    EXPECT_EQ(level.Tiles[3].CollectibleType, CollectibleType::Cake);
    EXPECT_EQ(level.Tiles[4].TileType, TileType::Hole);
    EXPECT_EQ(level.Tiles[5].TileType, TileType::Random);
    EXPECT_EQ(level.Tiles[5].SlotType, SlotType::Jelly);

    ASSERT_EQ(level.Goals.size(), 3u);
    EXPECT_EQ(level.Goals[0].Type, GoalType::CollectTiles);
    EXPECT_EQ(level.Goals[0].ColorTileType, ColorTileType::Color1);
    EXPECT_EQ(level.Goals[0].Amount, 10);
    EXPECT_EQ(level.Goals[1].SlotType, SlotType::Ice);
    EXPECT_EQ(level.Goals[2].Type, GoalType::CollectScores);
    EXPECT_EQ(level.Goals[2].Amount, 5000);
    // ElementsAre also checks order, which matters because RandomColor values refer to positions
    // in this list.
    EXPECT_THAT(level.AvailableColors, ElementsAre(ColorTileType::Color1, ColorTileType::Color2,
                                                   ColorTileType::Color3, ColorTileType::Color4));
}

TEST(LevelDataTest, OmittedFieldsTakeTheNewRecordDefaults) {
    // The smallest record that loads. Width and Height have to be given, since leaving one out
    // reads as 0 and is refused, and the single cell is an empty object so that its fields fall
    // back to defaults.
    LevelData level =
        LevelData::FromJson(json{{"Width", 1}, {"Height", 1}, {"Tiles", {json::object()}}}, "Levels/1.json");

    EXPECT_EQ(level.Moves, 0);
    EXPECT_EQ(level.Star3Score, 0);
    EXPECT_FALSE(level.IsCrusherAvailable);
    // Defaults to true, unlike the other two flags checked here, so a level without the award has
    // to say so.
    EXPECT_TRUE(level.EndGameAward);
    EXPECT_FALSE(level.IsArrowDown);
    EXPECT_TRUE(level.Goals.empty());
    EXPECT_TRUE(level.AvailableColors.empty());
    const LevelTileData& cell = level.Tiles.at(0);
    EXPECT_EQ(cell.TileType, TileType::Color);
    EXPECT_EQ(cell.ColorTileType, ColorTileType::Color1);
    EXPECT_EQ(cell.RandomColorTileType, RandomColorTileType::RandomColor1);
    // Block is fine as a default because the cell is a Color cell. On a cell of type Blocker the
    // same default is refused, so such a cell has to name its blocker.
    EXPECT_EQ(cell.BlockerType, BlockerType::Block);
    EXPECT_EQ(cell.CollectibleType, CollectibleType::Cake);
    EXPECT_EQ(cell.SlotType, SlotType::Normal);
}

TEST(LevelDataTest, RejectsBrokenRecordsNamingFileFieldAndIndex) {
    // Three colours, so that a goal naming RandomColor5 points past the end of the list.
    const json colors = {"Color1", "Color2", "Color3"};
    // Wraps tiles in a 3 x 3 board, so callers pass nine cells unless the count itself is under
    // test.
    auto level = [](json tiles) { return json{{"Width", 3}, {"Height", 3}, {"Tiles", std::move(tiles)}}; };
    // Swaps one cell of an otherwise valid board, so the index given here must reappear as
    // Tiles[index] in the message. No AvailableColors is set, which is what the RandomColor and
    // Random cases depend on.
    auto withCell = [&](int index, json cell) {
        json tiles = Cells(9);
        tiles[index] = std::move(cell);
        return level(tiles);
    };
    // Puts a single goal on a valid board with a colour list, so that the goal is the only thing
    // left to refuse and is reported as Goals[0].
    auto withGoal = [&](json goal) {
        json doc = level(Cells(9));
        doc["AvailableColors"] = colors;
        doc["Goals"] = {std::move(goal)};
        return doc;
    };
    // One cell short: 80 where 9 x 9 needs 81.
    json ninebyNine = {{"Width", 9}, {"Height", 9}, {"Tiles", Cells(80)}};
    json notAnObject = level(Cells(9));
    notAnObject["Tiles"][1] = "Color";
    json negativeMoves = level(Cells(9));
    negativeMoves["Moves"] = -1;
    json textMoves = level(Cells(9));
    textMoves["Moves"] = "20";
    // Flags must be real JSON booleans; 1 is not taken as true.
    json numericFlag = level(Cells(9));
    numericFlag["IsBombAvailable"] = 1;
    json badColor = level(Cells(9));
    // The first colour is valid and the second is not, so the message must carry index 1.
    badColor["AvailableColors"] = {"Color1", "Colour2"};

    // Pairs each document with its complete message. A missing Tiles counts as 0 cells, so 2 x 2
    // reports 0 against 4. The 3 x 16 and 31 x 3 boards have no Tiles either, yet the size is
    // reported, so size is checked before the cell count. Sizes run from 1 to 15, and the remark
    // about the screen appears only above 15, not for 0. The long SlotType has 1 << 20 (1048576)
    // characters, of which the message keeps 40 followed by dots.
    const std::vector<std::pair<json, std::string>> cases = {
        {ninebyNine, "Levels/3.json: Tiles has 80 cells, Width*Height is 81"},
        {json{{"Width", 2}, {"Height", 2}}, "Levels/3.json: Tiles has 0 cells, Width*Height is 4"},
        {withCell(4, {{"TileType", "Color"}, {"SlotType", "Icee"}}),
         "Levels/3.json: Tiles[4].SlotType: unknown value \"Icee\""},
        // A 50 MB name was once echoed whole.
        {withCell(4, {{"TileType", "Color"}, {"SlotType", std::string(1 << 20, 'I')}}),
         "Levels/3.json: Tiles[4].SlotType: unknown value \"" + std::string(40, 'I') + "...\""},
        {withCell(0, {{"TileType", 2}}),
         "Levels/3.json: Tiles[0].TileType: expected a name such as \"Color\", got 2"},
        {withCell(7, {{"TileType", "RandomColor"}}),
         "Levels/3.json: Tiles[7]: RandomColor cell with no AvailableColors"},
        {withCell(2, {{"TileType", "Random"}}),
         "Levels/3.json: Tiles[2]: Random cell with no AvailableColors"},
        {withCell(5, {{"TileType", "Blocker"}}),
         "Levels/3.json: Tiles[5].BlockerType: Block is not a blocker a cell can hold"},
        {notAnObject, "Levels/3.json: Tiles[1]: expected an object, got \"Color\""},
        {json{{"Width", 3}, {"Height", 3}, {"Tiles", "all red"}},
         "Levels/3.json: Tiles: expected an array, got \"all red\""},
        {json{{"Width", 0}, {"Height", 3}}, "Levels/3.json: Width: must be 1 to 15, got 0"},
        {json{{"Width", 3}, {"Height", 16}},
         "Levels/3.json: Height: must be 1 to 15, got 16 (a larger board would not fit the screen legibly)"},
        {json{{"Width", 31}, {"Height", 3}},
         "Levels/3.json: Width: must be 1 to 15, got 31 (a larger board would not fit the screen legibly)"},
        {json{{"Height", 3}}, "Levels/3.json: Width: must be 1 to 15, got 0"},
        {textMoves, "Levels/3.json: Moves: expected a 32-bit integer, got \"20\""},
        {negativeMoves, "Levels/3.json: Moves: must not be negative, got -1"},
        {numericFlag, "Levels/3.json: IsBombAvailable: expected true or false, got 1"},
        {badColor, "Levels/3.json: AvailableColors[1]: unknown value \"Colour2\""},
        {withGoal({{"Type", "CollectRandomTiles"}, {"RandomColorTileType", "RandomColor5"}, {"Amount", 4}}),
         "Levels/3.json: Goals[0]: CollectRandomTiles goal names RandomColor5 but AvailableColors has 3 "
         "colours"},
        {withGoal({{"Type", "CollectSlots"}, {"Amount", 4}}),
         "Levels/3.json: Goals[0]: CollectSlots goal for Normal floor can never be completed"},
        {withGoal({{"Type", "CollectBlockers"}, {"BlockerType", "Block"}, {"Amount", 4}}),
         "Levels/3.json: Goals[0]: CollectBlockers goal for Block can never be completed"},
        {withGoal({{"Type", "CollectTiles"}, {"Amount", -5}}),
         "Levels/3.json: Goals[0].Amount: must not be negative, got -5"},
        {withGoal({{"Type", "CollectEverything"}}),
         "Levels/3.json: Goals[0].Type: unknown value \"CollectEverything\""},
        {json::array(), "Levels/3.json: (document): expected an object, got an array"},
    };
    // The document is dumped only when a comparison fails, to show which case it was.
    for (const auto& [doc, message] : cases) EXPECT_EQ(RejectionOf(doc), message) << doc.dump();
}

TEST(LevelDataTest, RandomColorPositionBeyondTheColourListIsAccepted) {
    // The board wraps such a position round the drawn list.
    json doc = {{"Width", 1},
                {"Height", 1},
                {"AvailableColors", {"Color1", "Color2", "Color3", "Color4"}},
                {"Tiles", {{{"TileType", "RandomColor"}, {"RandomColorTileType", "RandomColor6"}}}}};
    // The sixth position is kept as written although only four colours are listed. Cells are more
    // lenient here than goals, where a position past the list is refused.
    EXPECT_EQ(LevelData::FromJson(doc, "Levels/3.json").Tiles[0].RandomColorTileType,
              RandomColorTileType::RandomColor6);
}

TEST(LevelDataTest, NumberIsTheNameAsADecimalOrZero) {
    // The name has to be digits from start to end and fit an int: "12a", " 5" and 99999999999 all
    // give 0. Zero therefore also means "not a numbered level".
    const std::vector<std::pair<std::string, int>> cases = {
        {"12", 12}, {"600", 600}, {"abc", 0}, {"12a", 0}, {"", 0}, {"99999999999", 0}, {" 5", 0}};
    for (const auto& [name, number] : cases) {
        LevelData level;
        level.Name = name;
        EXPECT_EQ(level.Number(), number) << '"' << name << '"';
    }
    json doc = {{"Width", 1}, {"Height", 1}, {"Tiles", Cells(1)}};
    // An asset path without an extension and a file path with one both reduce to the bare name,
    // whatever the folder.
    EXPECT_EQ(LevelData::FromJson(doc, "Levels/12").Name, "12");
    EXPECT_EQ(LevelData::FromJson(doc, "tools/out/41.json").Number(), 41);
}

TEST(LevelDataTest, InitializeAppendsEveryColourInOrder) {
    LevelData level;
    // One colour is there beforehand. Initialize keeps it in front and appends the six colours
    // without skipping it, so the list ends up with seven entries and Color3 twice.
    level.AvailableColors = {ColorTileType::Color3};
    level.Initialize();
    EXPECT_THAT(level.AvailableColors,
                ElementsAre(ColorTileType::Color3, ColorTileType::Color1, ColorTileType::Color2,
                            ColorTileType::Color3, ColorTileType::Color4, ColorTileType::Color5,
                            ColorTileType::Color6));
}

// Makes a cell that differs from the defaults only in floor and type. BlockerType stays at Block,
// so these cells add nothing to the Stone and Wood counts.
LevelTileData Floor(SlotType slot, TileType type = TileType::Color) {
    LevelTileData cell;
    cell.TileType = type;
    cell.SlotType = slot;
    return cell;
}

// The counterpart for blockers: SlotType stays Normal, so these cells add nothing to the floor
// counts. The type can be overridden to place a blocker value on a cell that is not a Blocker.
LevelTileData Stone(BlockerType blocker, TileType type = TileType::Blocker) {
    LevelTileData cell;
    cell.TileType = type;
    cell.BlockerType = blocker;
    return cell;
}

// Sets both the slot and the blocker field, though a goal type uses at most one of them, so the
// cases can show that the other is ignored.
LevelGoalData Goal(GoalType type, SlotType slot, BlockerType blocker, int amount) {
    LevelGoalData goal;
    goal.Type = type;
    goal.SlotType = slot;
    goal.BlockerType = blocker;
    goal.Amount = amount;
    return goal;
}

TEST(LevelDataTest, InitGoalRecountsFloorAndBlockerGoalsFromTheLayout) {
    LevelData level;
    // The counts look only at the named field: the hole's Ice and the colour cell's Wood count too.
    level.Tiles = {Floor(SlotType::Ice),       Floor(SlotType::Ice2),
                   Floor(SlotType::Ice3),      Floor(SlotType::Ice, TileType::Hole),
                   Floor(SlotType::Jelly),     Floor(SlotType::Jelly2),
                   Floor(SlotType::Vines),     Floor(SlotType::Ice_Vines),
                   Floor(SlotType::Cage),      Floor(SlotType::Cage),
                   Floor(SlotType::Ice_Cage),  Stone(BlockerType::Stone),
                   Stone(BlockerType::Stone2), Stone(BlockerType::Stone3),
                   Stone(BlockerType::Wood2),  Stone(BlockerType::Wood, TileType::Color),
                   Stone(BlockerType::Jam)};
    const auto slots = GoalType::CollectSlots;
    const auto blockers = GoalType::CollectBlockers;
    // Pairs a goal with the Amount it should have after InitGoal.
    struct Case {
        LevelGoalData goal;
        int expected;
    };
    // Goals start at 99, so a result of 99 means InitGoal left the amount alone. Ice gives 4: Ice,
    // Ice2, Ice3 and the hole's Ice, but not Ice_Vines or Ice_Cage. Jelly gives 1, as Jelly2 is
    // not counted, and Cage gives 2. Stone adds its three levels to 3, and Wood gives 2 from Wood2
    // and the Wood on a colour cell. Goals for Ice2, Ice3, Ice_Cage, Stone2 or Jam keep their
    // amount, as do the tile and score goals.
    const std::vector<Case> cases = {
        {Goal(slots, SlotType::Ice, BlockerType::Block, 99), 4},
        {Goal(slots, SlotType::Ice2, BlockerType::Block, 99), 99},
        {Goal(slots, SlotType::Ice3, BlockerType::Block, 99), 99},
        {Goal(slots, SlotType::Jelly, BlockerType::Block, 99), 1},
        {Goal(slots, SlotType::Vines, BlockerType::Block, 99), 1},
        {Goal(slots, SlotType::Cage, BlockerType::Block, 99), 2},
        {Goal(slots, SlotType::Ice_Cage, BlockerType::Block, 99), 99},
        {Goal(blockers, SlotType::Normal, BlockerType::Stone, 99), 3},
        {Goal(blockers, SlotType::Normal, BlockerType::Wood, 99), 2},
        {Goal(blockers, SlotType::Normal, BlockerType::Stone2, 99), 99},
        {Goal(blockers, SlotType::Normal, BlockerType::Jam, 99), 99},
        {Goal(GoalType::CollectTiles, SlotType::Ice, BlockerType::Stone, 99), 99},
        {Goal(GoalType::CollectScores, SlotType::Ice, BlockerType::Stone, 5000), 5000},
    };
    // Goals are added in the order of the cases, so index i means the same entry in both lists
    // when they are compared below.
    for (const Case& c : cases) level.Goals.push_back(c.goal);
    level.InitGoal();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(level.Goals[i].Amount, cases[i].expected)
            << "goal " << i << ": " << ToString(cases[i].goal.Type) << " " << ToString(cases[i].goal.SlotType)
            << " " << ToString(cases[i].goal.BlockerType);
    }
}

TEST(LevelDataTest, GoalTextByType) {
    // A type outside the six named here gives an empty text, not an error.
    const std::vector<std::pair<GoalType, std::string>> cases = {
        {GoalType::CollectTiles, "Collect 5000 tiles"},
        {GoalType::CollectRandomTiles, "Collect 5000 random tiles"},
        {GoalType::CollectSlots, "Collect 5000 slots"},
        {GoalType::CollectBlockers, "Collect 5000 blockers"},
        {GoalType::CollectCollectibles, "Collect 5000 collectibles"},
        {GoalType::CollectScores, "Collect 5000 scores"},
        {GoalType(42), ""},
    };
    for (const auto& [type, text] : cases) {
        LevelGoalData goal;
        goal.Type = type;
        goal.Amount = 5000;
        EXPECT_EQ(goal.ToString(), text);
    }
}

class FileUtilsTest : public ::testing::Test {
protected:
    // Must be declared before engine, which takes its path on construction. Destruction runs in
    // reverse, so the engine scope ends before the directory object does.
    platform::testing::TempDir root;
    testing::EngineScope engine{root.Path()};
    platform::testing::LoggedErrors errors;
};

TEST_F(FileUtilsTest, LoadsARecordByNumberAndKeepsIt) {
    // Hands the loader a parsed document under its asset path, without the .json extension, so
    // nothing has to be written to disk.
    engine.Assets().Provide("Levels/7", ReadFixture("formats_example.json"));

    std::shared_ptr<LevelData> level = FileUtils::LoadLevel(7);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Number(), 7);
    // Compares pointers: a second load returns the same record, so a change made through one
    // pointer is seen through the other.
    EXPECT_EQ(FileUtils::LoadLevel(7), level);
    EXPECT_TRUE(errors.Lines.empty());
}

TEST_F(FileUtilsTest, MissingOrInvalidRecordGivesNullAndALoggedError) {
    // Well-formed JSON that fails the level checks: 2 x 2 needs four cells and Tiles is empty.
    // Level 99 is not written at all, which covers the other kind of failure.
    root.Write("Levels/3.json", R"({"Width": 2, "Height": 2, "Tiles": []})");

    EXPECT_EQ(FileUtils::LoadLevel(99), nullptr);
    EXPECT_EQ(FileUtils::LoadLevel(3), nullptr);
    // One line per failed load, in call order: the missing level first, then the invalid one.
    ASSERT_EQ(errors.Lines.size(), 2u);
    EXPECT_THAT(errors.Lines[0], HasSubstr("Levels/99.json: not found"));
    EXPECT_EQ(errors.Lines[1], "Levels/3.json: Tiles has 0 cells, Width*Height is 4");
}

TEST_F(FileUtilsTest, FileExistsByAssetPath) {
    root.Write("Levels/12.json", "{}");
    EXPECT_TRUE(FileUtils::FileExists("Levels/12"));
    EXPECT_FALSE(FileUtils::FileExists("Levels/13"));
    // On disk this path would lead to the Levels/12.json written above, yet it is not found: a
    // path containing ".." is refused even when it stays within the root.
    EXPECT_FALSE(FileUtils::FileExists("Levels/../Levels/12"));
}

// A plain TEST without EngineScope, so no asset loader has been made current. Both calls still
// return normally, and together they log exactly one line.
TEST(FileUtilsWithoutEngineTest, NothingExistsAndNothingLoads) {
    platform::testing::LoggedErrors errors;
    EXPECT_FALSE(FileUtils::FileExists("Levels/1"));
    EXPECT_EQ(FileUtils::LoadLevel(1), nullptr);
    EXPECT_EQ(errors.Lines.size(), 1u);
}

TEST(LoadLevelFileTest, ReadsAFileWithTheSameChecks) {
    platform::testing::LoggedErrors errors;
    // Takes a full file path and needs no engine. The result is still a checked LevelData, but its
    // name comes from the file, so Number gives 0 here.
    std::shared_ptr<LevelData> level = FileUtils::LoadLevelFile(Fixtures / "formats_example.json");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Goals.size(), 3u);
    EXPECT_EQ(level->Number(), 0);  // not named by a number

    std::string error;
    const auto bad = Fixtures / "random_without_colors.json";
    // Passing a string moves the message there in place of the log. The call without one, further
    // down, logs its error, so each failure is reported in one place only.
    EXPECT_EQ(FileUtils::LoadLevelFile(bad, &error), nullptr);
    EXPECT_EQ(error, bad.string() + ": Tiles[1]: Random cell with no AvailableColors");
    EXPECT_TRUE(errors.Lines.empty()) << "a caller that takes the message shows it itself";

    EXPECT_EQ(FileUtils::LoadLevelFile(Fixtures / "absent.json"), nullptr);
    ASSERT_EQ(errors.Lines.size(), 1u);
    EXPECT_EQ(errors.Lines[0], (Fixtures / "absent.json").string() + ": not found");
}

TEST(LoadLevelFileTest, MalformedJsonNamesTheFile) {
    platform::testing::TempDir dir;
    // The text stops after the first member, so the failure comes from the JSON parser and not
    // from the level checks.
    dir.Write("8.json", R"({"Width": 3,)");
    std::string error;
    EXPECT_EQ(FileUtils::LoadLevelFile(dir.Path() / "8.json", &error), nullptr);
    // Matches only the start of the message, because the byte position and whatever follows it
    // come from the parser.
    EXPECT_THAT(error, HasSubstr((dir.Path() / "8.json").string() + ": malformed JSON at byte"));
}

TEST(LoadLevelFileTest, ANumberTooLargeNamesFileAndField) {
    platform::testing::TempDir dir;
    // 1e400 is beyond the range of a double, whose largest value is about 1.8e308. It is written
    // as raw text since no C++ number could carry it into a JSON value, and the error must still
    // name the field Moves.
    dir.Write("9.json", R"({"Width": 3, "Height": 3, "Moves": 1e400})");
    std::string error;
    EXPECT_EQ(FileUtils::LoadLevelFile(dir.Path() / "9.json", &error), nullptr);
    EXPECT_THAT(error, HasSubstr((dir.Path() / "9.json").string() + ": Moves: unreadable value"));
}

}  // namespace
}  // namespace chainfall
