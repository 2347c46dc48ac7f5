/*
 * Drives the check-levels command inside the test process and compares its exit status, its
 * printed lines and its standard error with what is expected for small fixture folders, for an
 * empty folder and for faulty arguments. The tests go through CheckLevels, which builds a CLI11
 * app, diverts the two standard streams, parses the arguments and hands back an Outcome. The
 * stream buffers and the log threshold belong to the whole process, so CheckLevels puts the
 * buffers back and sets the threshold before it returns.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/commands.h"
#include "platform/services/log.h"
#include "tools/level_checker.h"

namespace chainfall {
namespace {

std::string Folder(const std::string& name) {
    return std::string(CHAINFALL_TEST_FIXTURES) + "/check_levels/" + name;
}

// The tests expect 0, 1 or 2, so the starting -1 cannot pass for a real result.
struct Outcome {
    int status = -1;
    std::vector<std::string> out;
    std::string err;
};

// std::getline drops the line ends and adds no empty entry for a final newline: "a\nb\n" gives two
// lines, and empty text gives none.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Runs `chainfall check-levels` with these arguments and collects what it prints.
Outcome CheckLevels(std::vector<std::string> args) {
    CLI::App app;
    CommandContext context;
    AddCheckLevelsCommand(app, context);
    // The subcommand goes in front before the reversal, so it ends up last, where CLI11 begins
    // reading: {"--levels", "x"} becomes {"x", "--levels", "check-levels"}.
    args.insert(args.begin(), "check-levels");
    std::reverse(args.begin(), args.end());  // CLI11 takes a vector in reverse order
    std::ostringstream out, err;
    // The old buffers are kept because out and err die with this function; std::cout and std::cerr
    // must not still point at them afterwards.
    auto* oldOut = std::cout.rdbuf(out.rdbuf());
    auto* oldErr = std::cerr.rdbuf(err.rdbuf());
    Outcome outcome;
    try {
        app.parse(args);
        // The status is read straight after parse, so the command has to do its work inside that
        // call.
        outcome.status = context.status;
    } catch (const CLI::ParseError&) {
        outcome.status = 2;  // as the program's entry maps a command line fault
    }
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    outcome.out = Lines(out.str());
    outcome.err = err.str();
    // Leaves the log threshold at Error, so a level set during one run does not carry over into
    // the next test.
    platform::Log::SetMinimumLevel(platform::LogLevel::Error);
    return outcome;
}

// The summary counts files, not problem lines: "unmet" prints ten problems for six failed files. A
// missing level counts as failed without counting as checked: "gap" has five files (1, 3, 4, 05
// and bonus), and its three failures are 2, 05 and bonus.
TEST(CheckLevels, PrintsOneLinePerProblemThenASummary) {
    struct Case {
        const char* folder;
        int status;
        std::vector<std::string> lines;
    } cases[] = {
        {"good", 0, {"Checked 2 level files: all pass"}},
        {"gap",
         1,
         {"gap/2.json: missing; the levels must run 1 to 4 without a gap",
          "gap/05.json: the name is not a level number like 12.json",
          "gap/bonus.json: the name is not a level number like 12.json", "Checked 5 level files: 3 failed"}},
        {"unmet",
         1,
         {"unmet/1.json: goal 2 counts Ice3, and the board has no Ice3",
          "unmet/2.json: goal 2 counts Wood2, and the board has no Wood2",
          "unmet/2.json: goal 3 counts Jam, and the board has no Jam",
          "unmet/3.json: goal 2 counts Color5 tiles, and Color5 is not in AvailableColors (the board holds "
          "1)",
          "unmet/4.json: goal 1 counts Jelly, and the board has no Jelly",
          "unmet/5.json: goal 1 counts 2 Cake, and the board holds 1",
          "unmet/5.json: goal 2 counts Donut, and the board has no Donut",
          // Floors under a blocker, a hole or a collectible are never built.
          "unmet/6.json: goal 1 counts Ice, and the board has no Ice",
          "unmet/6.json: goal 2 counts Cage, and the board has no Cage",
          "unmet/6.json: goal 3 counts Vines, and the board has no Vines",
          "Checked 6 level files: 6 failed"}},
        {"no_move",
         1,
         {"no_move/1.json: the first board has no move (seed 1): the game reshuffles it at once",
          "Checked 1 level file: 1 failed"}},
        {"malformed",
         1,
         {"malformed/2.json: malformed JSON at byte 25: [json.exception.parse_error.101] parse error at line "
          "3, "
          "column 10: syntax error while parsing object - unexpected string literal; expected '}'",
          "malformed/3.json: Tiles[0].SlotType: unknown value \"Icee\"", "Checked 3 level files: 2 failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const Outcome outcome = CheckLevels({"--levels", Folder(c.folder)});
        EXPECT_EQ(outcome.status, c.status);
        // Comparing the whole list fixes the order of the problems as well as their text, so a
        // change in the order of the checks shows up here.
        EXPECT_EQ(outcome.out, c.lines);
        // Problems in the levels are the command's normal output; standard error stays empty even
        // when the status is 1.
        EXPECT_EQ(outcome.err, "");
    }
}

// A folder that exists but holds nothing is a failed check with status 1, not a usage error with
// status 2. The folder itself is the one failure, which is why zero files are checked and one
// fails.
TEST(CheckLevels, AnEmptyFolderFails) {
    // Inside a folder of this process's own, so two test runs never share it.
    const std::filesystem::path parent =
        std::filesystem::temp_directory_path() / ("chainfall_check_levels_" + std::to_string(::getpid()));
    // The message shows just the last part of the path, so this part has a fixed name and the
    // process number stays in the parent. The expected text is then the same on each run.
    const std::filesystem::path empty = parent / "chainfall_check_levels_empty";
    // Clears what an interrupted run with the same process number may have left; it does nothing
    // if the folder is not there.
    std::filesystem::remove_all(parent);
    std::filesystem::create_directories(empty);
    const Outcome outcome = CheckLevels({"--levels", empty.string()});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, (std::vector<std::string>{"chainfall_check_levels_empty: holds no level files",
                                                     "Checked 0 level files: 1 failed"}));
    std::filesystem::remove_all(parent);
}

// The first two cases get past the parser and are refused by the command, which names the folder.
// The last two are refused by CLI11, whose error CheckLevels catches without printing, so their
// expected text is empty.
TEST(CheckLevels, UsageErrorsExitWith2AndCheckNothing) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string err;  // what standard error says, when the command itself reports it
    } cases[] = {
        {"a folder that does not exist",
         {"--levels", Folder("no_such_folder")},
         "chainfall check-levels: " + Folder("no_such_folder") + " is not a folder\n"},
        {"a file in place of the folder",
         {"--levels", Folder("good/1.json")},
         "chainfall check-levels: " + Folder("good/1.json") + " is not a folder\n"},
        {"an unknown option", {"--level", Folder("good")}, ""},
        {"--levels without a folder", {"--levels"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = CheckLevels(c.args);
        EXPECT_EQ(outcome.status, 2);
        // Even the summary line must be absent, which shows that the run stopped before the check.
        EXPECT_TRUE(outcome.out.empty());
        EXPECT_EQ(outcome.err, c.err);
    }
}

// With no --levels argument the command falls back on its own default folder. Only the end of the
// last line is compared, so adding levels does not break the test.
TEST(CheckLevels, TheShippedLevelsPass) {
    const Outcome outcome = CheckLevels({});
    EXPECT_EQ(outcome.status, 0);
    // Has to stop the test on failure, because back() on an empty vector is undefined.
    ASSERT_FALSE(outcome.out.empty());
    EXPECT_TRUE(outcome.out.back().ends_with(": all pass")) << outcome.out.back();
}

}  // namespace
}  // namespace chainfall
