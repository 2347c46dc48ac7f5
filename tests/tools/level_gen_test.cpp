/*
 * Checks the level generator, the pass rate curve and the tuning of moves by calling their
 * functions directly. Drafts go from GenerateLevel through LevelJsonText and back through Parse,
 * so the tests look at a level as it would be loaded from its file. The curve tests walk
 * TargetBand over the level numbers, and the tuning tests use those bands to decide which way the
 * moves should go. The shipped levels are read as samples and are not written to.
 */
#include "tools/level_gen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "tools/level_gen_curve.h"
#include "tools/level_gen_json.h"
#include "tools/level_gen_tune.h"

namespace chainfall {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// nlohmann::json::parse throws on malformed text, so broken output ends the test with an error and
// not with an empty level.
LevelData Parse(const std::string& text, const std::string& name = "Levels/1.json") {
    return LevelData::FromJson(nlohmann::json::parse(text), name);
}

// Tells whether a cell stays in place and blocks what is above it. Blockers count except the three
// Wood kinds, and a Cage or Jelly slot counts whatever tile it holds.
bool Fixed(const LevelTileData& cell) {
    return (cell.TileType == TileType::Blocker && cell.BlockerType != BlockerType::Wood &&
            cell.BlockerType != BlockerType::Wood2 && cell.BlockerType != BlockerType::Wood3) ||
           cell.SlotType == SlotType::Cage || cell.SlotType == SlotType::Jelly;
}

// Every shipped record is written exactly as the tools write it, so a regenerated or tuned file
// differs from the old one only where its content does.
TEST(LevelGen, EveryShippedLevelIsInTheToolsStyle) {
    const fs::path folder = fs::path(CHAINFALL_SOURCE_ASSETS) / "Levels";
    int files = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().filename().string());
        const std::string text = ReadFile(entry.path());
        EXPECT_EQ(LevelJsonText(Parse(text)), text);
        ++files;
    }
    // Without this count an empty folder would pass, as the loop would compare nothing.
    EXPECT_GT(files, 0);
}

TEST(LevelGen, DraftsAreReproducibleAndDiffer) {
    EXPECT_EQ(LevelJsonText(GenerateLevel(137)), LevelJsonText(GenerateLevel(137)));
    // The second argument gives another draft of the same level number.
    EXPECT_NE(LevelJsonText(GenerateLevel(137)), LevelJsonText(GenerateLevel(137, 1)));
    std::set<std::string> seen;
    for (int n = 31; n <= 600; ++n) seen.insert(LevelJsonText(GenerateLevel(n)));
    // 31 to 600 is 570 numbers, and a set drops duplicates, so this size means no two drafts are
    // equal.
    EXPECT_EQ(seen.size(), 570u);
}

// What the game needs of a record to be winnable as laid out, for every number the generator
// may be asked for.
TEST(LevelGen, DraftsLoadAndTheirGoalsFitTheLayout) {
    for (int n = 31; n <= 600; ++n) {
        SCOPED_TRACE(n);
        const LevelData level = Parse(LevelJsonText(GenerateLevel(n)));
        ASSERT_FALSE(level.Goals.empty());
        // InitGoal works on a copy, so the amounts written in the draft remain to be compared with
        // the amounts it sets.
        LevelData recounted = level;
        recounted.InitGoal();
        for (size_t g = 0; g < level.Goals.size(); ++g) {
            EXPECT_GT(level.Goals[g].Amount, 0) << "goal " << g;
            EXPECT_EQ(level.Goals[g].Amount, recounted.Goals[g].Amount) << "goal " << g;
        }
        EXPECT_GE(level.Moves, 10);
        EXPECT_LT(level.Star1Score, level.Star2Score);
        EXPECT_LT(level.Star2Score, level.Star3Score);
        // A collectible's way down is never shut by a cell that does not fall.
        for (int x = 0; x < level.Width; ++x) {
            // Walks each column from row 0 downwards. The flag is set before the check, so a
            // collectible that itself sits in a Cage or Jelly slot fails too, as does a fixed cell
            // anywhere below it.
            bool collectible = false;
            for (int y = 0; y < level.Height; ++y) {
                // Cells are stored row by row: in a level 9 wide, column 2 of row 3 is at 2 + 3 *
                // 9 = 29.
                const LevelTileData& cell = level.Tiles[size_t(x + y * level.Width)];
                collectible = collectible || cell.TileType == TileType::Collectible;
                EXPECT_FALSE(collectible && Fixed(cell)) << "column " << x << " row " << y;
            }
        }
    }
}

// Each map is a block of a hundred levels. The spread between its easiest and hardest target must
// be strictly larger than that of the map before.
TEST(LevelGen, TheCurveEasesAfterEveryHardLevelAndWidensMapByMap) {
    for (int n = 1; n <= 20; ++n) EXPECT_GE(TargetBand(n).low, 0.90) << n;
    double lastSpread = 0;
    for (int map = 0; map < 6; ++map) {
        // Start at the opposite ends of the pass rate scale, so the first target of the map
        // replaces both.
        double easiest = 0, hardest = 1;
        // The first map starts at 21, as the opening twenty levels are held to their own rule
        // above; the later ones start at 101, 201 and so on.
        for (int n = std::max(21, map * 100 + 1); n <= map * 100 + 100; ++n) {
            SCOPED_TRACE(n);
            const PassBand band = TargetBand(n);
            EXPECT_GE(band.low, kLowestPassRate);
            EXPECT_LE(band.low, band.target);
            EXPECT_LE(band.target, band.high);
            // Level 20 is a multiple of ten but not a hard slot; 30 is the first.
            EXPECT_EQ(IsHardSlot(n), n % 10 == 0 && n > 20);
            // Only the hard slots may be tuned hard, so no two hard levels follow each other.
            if (IsHardSlot(n)) {
                EXPECT_LT(band.high, kHardPassRate);
                EXPECT_FALSE(IsHardSlot(n + 1));
            } else {
                EXPECT_GT(band.low, kHardPassRate);
            }
            easiest = std::max(easiest, band.target);
            hardest = std::min(hardest, band.target);
        }
        EXPECT_GT(easiest - hardest, lastSpread) << "map " << map + 1;
        lastSpread = easiest - hardest;
    }
}

// A pass rate that is too low adds moves and one that is too high takes some away. The limits cut
// the step short: 58 moves plus the eight allowed would be 66, but the result stops at 60.
TEST(LevelTune, MovesGoTowardsTheBand) {
    const PassBand band = TargetBand(45);
    EXPECT_EQ(TunedMoves(45, 20, band.target), 20);
    EXPECT_GT(TunedMoves(45, 20, band.low - 0.1), 20);
    EXPECT_LT(TunedMoves(45, 20, band.high + 0.05), 20);
    EXPECT_EQ(TunedMoves(45, 20, band.high + 0.001), 19) << "just outside: one move";
    EXPECT_LE(TunedMoves(45, 20, 0.0), 28) << "one round moves a level at most eight moves";
    EXPECT_EQ(TunedMoves(45, 6, 1.0), 5) << "never below five moves";
    EXPECT_EQ(TunedMoves(45, 58, 0.0), 60) << "never above sixty";
}

// Setting 27 and then 20 again must give back the exact text, which shows that only the number was
// touched. This relies on level 1 shipping with 20 moves; if that changes, the 20 here must
// follow.
TEST(LevelTune, OnlyTheMovesValueChanges) {
    const std::string text = ReadFile(fs::path(CHAINFALL_SOURCE_ASSETS) / "Levels/1.json");
    std::string tuned = text;
    ASSERT_TRUE(ReplaceMoves(tuned, 27));
    EXPECT_EQ(Parse(tuned).Moves, 27);
    std::string back = tuned;
    ASSERT_TRUE(ReplaceMoves(back, 20));
    EXPECT_EQ(back, text);
    std::string none = "{\"Width\": 3}";
    // Text without a Moves entry is refused; none is added.
    EXPECT_FALSE(ReplaceMoves(none, 5));
}

TEST(LevelTune, ReadsTheBotReportAndRejectsWhatIsNotOne) {
    std::istringstream good(
        "level,plays,wins,passRate,meanMovesLeft,meanStars,meanScore,meanReshuffles,meanTurns,"
        "secondsPerPlay\n"
        "1,200,190,0.95,4.1,2.2,1800,0,16,0.004\n"
        "2,200,60,0.3,0.5,1.0,900,0.1,20,0.005\n");
    std::string error;
    const auto rows = ReadBotReport(good, error);
    ASSERT_TRUE(rows) << error;
    // Stops the test here if the count is wrong, since the lines below index the second row.
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[1].level, 2);
    EXPECT_EQ((*rows)[1].plays, 200);
    EXPECT_DOUBLE_EQ((*rows)[1].passRate, 0.3);

    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "the first line is not the header level,plays,wins,passRate,..."},
        {"level;plays\n", "the first line is not the header level,plays,wins,passRate,..."},
        {"level,plays,wins,passRate\n1,200,x\n", "line 2 is not a row of numbers: 1,200,x"},
        {"level,plays,wins,passRate\n1,200,3,high\n", "line 2 is not a row of numbers: 1,200,3,high"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        std::string why;
        EXPECT_FALSE(ReadBotReport(in, why)) << c.text;
        EXPECT_EQ(why, c.error);
    }
}

}  // namespace
}  // namespace chainfall
