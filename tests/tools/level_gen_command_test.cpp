/*
 * Runs the level-gen and level-tune commands in the test process against a scratch folder, then
 * checks the status, the messages and the files left on disk. RunCommand diverts the standard
 * streams around the CLI11 parse and returns an Outcome, while the LevelGenCommand fixture creates
 * the folder before a test and removes it afterwards. Written drafts are compared with the text
 * the generator functions give directly, so the commands are held to the same output as the
 * library code.
 */
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/commands.h"
#include "tools/level_gen.h"
#include "tools/level_gen_json.h"

namespace chainfall {
namespace {

namespace fs = std::filesystem;

// The output is kept as one text, so the line ends are part of what the tests compare.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// The caller passes the subcommand as the first argument, since AddLevelGenCommands registers more
// than one.
Outcome RunCommand(std::vector<std::string> args) {
    CLI::App app;
    CommandContext context;
    AddLevelGenCommands(app, context);
    std::reverse(args.begin(), args.end());  // CLI11 takes a vector in reverse order
    std::ostringstream out, err;
    auto* oldOut = std::cout.rdbuf(out.rdbuf());
    auto* oldErr = std::cerr.rdbuf(err.rdbuf());
    Outcome outcome;
    try {
        app.parse(args);
        outcome.status = context.status;
    } catch (const CLI::ParseError&) {
        // The parser's message is dropped here, so a fault found by CLI11 shows as status 2 with
        // empty err.
        outcome.status = 2;
    }
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    outcome.out = out.str();
    outcome.err = err.str();
    return outcome;
}

// Binary mode keeps the line ends as they are on disk, which the byte for byte comparisons need. A
// file that cannot be opened reads as empty text.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the text is on disk before the
// command reads it.
void WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

class LevelGenCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number keeps test runs going on at the same time out of each other's folder.
        folder = fs::temp_directory_path() / ("chainfall_level_gen_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(LevelGenCommand, WritesTheDraftsOfARange) {
    const Outcome outcome = RunCommand({"level-gen", "--levels", "41-43", "--out", folder.string()});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "Wrote 3 level drafts to " + folder.string() + "\n");
    for (int n = 41; n <= 43; ++n)
        EXPECT_EQ(ReadFile(folder / (std::to_string(n) + ".json")), LevelJsonText(GenerateLevel(n)));
    // The range includes both its ends: 41-43 writes three files, and 44 is the first number left
    // out.
    EXPECT_FALSE(fs::exists(folder / "44.json"));
}

// The ranges are refused because one starts below level 1 and the other runs backwards. The last
// case leaves out --levels, so it fails in the parser and has no message.
TEST_F(LevelGenCommand, UsageErrorsExitWith2AndWriteNothing) {
    struct Case {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"level-gen", "--levels", "0-5", "--out", folder.string()},
         "chainfall level-gen: --levels 0-5 is not a range like 31-600\n"},
        {{"level-gen", "--levels", "9-3", "--out", folder.string()},
         "chainfall level-gen: --levels 9-3 is not a range like 31-600\n"},
        {{"level-gen", "--levels", "1-2", "--out", (folder / "none").string()},
         "chainfall level-gen: " + (folder / "none").string() + " is not a folder\n"},
        {{"level-tune", "--report", (folder / "no.csv").string(), "--levels", folder.string()},
         "chainfall level-tune: " + (folder / "no.csv").string() + ": cannot be read\n"},
        {{"level-gen", "--out", folder.string()}, ""},
    };
    for (const Case& c : cases) {
        // Index 2 exists in each case, even in the shortest one, where it is the folder.
        SCOPED_TRACE(c.args[2]);
        const Outcome outcome = RunCommand(c.args);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.err, c.err);
    }
    // Checked after all the cases, this also shows that a missing --out folder is reported and not
    // created.
    EXPECT_TRUE(fs::is_empty(folder));
}

// Level 1 passes 50 %, under its band, and gets the largest step of eight moves: 20 becomes 28.
// Level 2 passes 98 %, inside its band, and must stay the same to the byte.
TEST_F(LevelGenCommand, TuneMovesOnlyTheLevelsOutsideTheirBand) {
    const fs::path shipped = fs::path(CHAINFALL_SOURCE_ASSETS) / "Levels";
    // Tuning rewrites files in place, so it works on copies and leaves the source assets alone.
    fs::copy_file(shipped / "1.json", folder / "1.json");
    fs::copy_file(shipped / "2.json", folder / "2.json");
    const std::string second = ReadFile(folder / "2.json");
    WriteFile(folder / "levels.csv",
              "level,plays,wins,passRate,meanMovesLeft,meanStars,meanScore,meanReshuffles,meanTurns,"
              "secondsPerPlay\n"
              "1,200,100,0.5,0,1,900,0,20,0.01\n"
              "2,200,196,0.98,6,2,1500,0,14,0.01\n");
    const Outcome outcome =
        RunCommand({"level-tune", "--report", (folder / "levels.csv").string(), "--levels", folder.string()});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out,
              "Levels/1.json: passes 50 %, band 90 % to 100 %: Moves 20 -> 28\nTuned 1 of 2 levels\n");
    EXPECT_EQ(LevelData::FromJson(nlohmann::json::parse(ReadFile(folder / "1.json")), "1.json").Moves, 28);
    EXPECT_EQ(ReadFile(folder / "2.json"), second);
}

}  // namespace
}  // namespace chainfall
