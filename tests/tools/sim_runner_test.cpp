/*
 * Drives SimRunner in-process with string streams and checks its exit status, the JSON dumps on
 * the output stream and the text on the error stream. Most tests go through RunSim, which builds a
 * new runner for each script, so each script starts on its own board. The last test calls Start
 * and Execute itself, to reach the cell check that Execute makes on a single command. Level files
 * come from the fixtures folder or are put into a temporary folder under a chosen name, because
 * the file name decides the level number.
 */
#include "tools/sim_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "board/file_utils.h"
#include "platform/services/log.h"
#include "platform/services_test_support.h"

namespace chainfall {
namespace {

// The macro must expand to a string; turning it into a std::string first lets the + join text. The
// file is not checked here, which the case of a level file that does not exist relies on.
std::string Fixture(const std::string& name) {
    return std::string(CHAINFALL_TEST_FIXTURES) + "/scenarios/" + name;
}

struct Outcome {
    int status;
    std::string out, err;
};

// `level` takes either the path of a level file or a level number as text, such as "777".
Outcome RunSim(const std::string& level, const std::string& script) {
    // The log level is set through a static call and stays raised after this function returns.
    platform::Log::SetMinimumLevel(platform::LogLevel::Error);
    SimOptions options;
    options.level = level;
    options.assetsRoot = CHAINFALL_SOURCE_ASSETS;
    SimRunner runner(options);
    std::istringstream in(script);
    std::ostringstream out, err;
    const int status = runner.Run(in, out, err);
    return {status, out.str(), err.str()};
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(SimRunner, BadInputExitsWithStatus2AndSaysWhy) {
    struct Case {
        const char* name;
        std::string level;
        std::string script;
        std::vector<std::string> message;  // parts the error must name
    } cases[] = {
        {"unknown value in a cell",
         Fixture("bad_colour.json"),
         "dump\n",
         {"bad_colour.json", "Tiles[4].ColorTileType", "Color9"}},
        {"too few cells", Fixture("short_tiles.json"), "dump\n", {"short_tiles.json", "Tiles", "8", "9"}},
        {"a level file that does not exist", Fixture("no_such_level.json"), "dump\n", {"no_such_level.json"}},
        {"an unknown level number", "777", "dump\n", {"no level 777"}},
        {"a malformed line", Fixture("913.json"), "dump\n\nwait soon\n", {"line 3", "wait"}},
        {"a cell outside the board",
         Fixture("913.json"),
         "dump\nswipe 0 2 1 2 3 2\n",
         {"line 2", "(3, 2)", "3 x 3"}},
        {"a negative cell", Fixture("913.json"), "tap 0 -1\n", {"line 1", "(0, -1)"}},
        {"a powerup the level lacks", "1", "dump\npowerup bomb\n", {"line 2: ", "\"bomb\""}},
        {"a folder for a level file", CHAINFALL_TEST_FIXTURES, "dump\n", {"fixtures is a folder"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = RunSim(c.level, c.script);
        EXPECT_EQ(o.status, SimBadInput);
        // Each part is searched for by itself, so the words around the parts and their order are
        // free to change.
        for (const std::string& part : c.message)
            EXPECT_TRUE(Contains(o.err, part)) << o.err << " lacks " << part;
    }
}

TEST(SimRunner, ABadLineStopsTheScriptBeforeAnythingRuns) {
    const Outcome o = RunSim(Fixture("913.json"), "dump\nswipe 0 2 1 2 2 2\ntap 9 9\n");
    EXPECT_EQ(o.status, SimBadInput);
    EXPECT_EQ(o.out, "") << "the whole script is checked against the board first";
}

// The digits of the file name become the level number; a name without a number gets 9999.
TEST(SimRunner, ALevelFilePlaysUnderTheNumberInItsName) {
    struct Case {
        const char* file;
        int level;
    } cases[] = {{"913.json", 913}, {"unnumbered.json", 9999}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Outcome o = RunSim(Fixture(c.file), "dump\n");
        // A failed run has to stop the test here, because parse throws on text that is not JSON.
        ASSERT_EQ(o.status, SimOk) << o.err;
        const auto dump = nlohmann::json::parse(o.out);
        EXPECT_EQ(dump["level"], c.level);
        EXPECT_EQ(dump["width"], 3);
        EXPECT_EQ(dump["cells"].size(), 9u);
    }
}

// The fixture allows one move. The swipe over the three cells (0, 2), (1, 2) and (2, 2) spends it
// and meets the goals, so the state after settling is "won".
TEST(SimRunner, ACompleteScriptExitsWith0AndPrintsOneLinePerDump) {
    const Outcome o = RunSim(Fixture("913.json"), "# one move\ndump\nswipe 0 2 1 2 2 2\nsettle\ndump\n");
    ASSERT_EQ(o.status, SimOk) << o.err;
    std::istringstream lines(o.out);
    std::vector<nlohmann::json> dumps;
    // Each line is parsed by itself, so a dump spread over several lines would throw here.
    for (std::string line; std::getline(lines, line);) dumps.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["movesLeft"], 1);
    EXPECT_EQ(dumps[1]["state"], "won");
}

// A name that reads as zero is treated like a name without a number and plays as 9999. The width
// of 3 and the single move are those of the copied fixture, which shows that the board came from
// the file.
TEST(SimRunner, ALevelFileNamedZeroPlaysThatFileNotLevelOne) {
    platform::testing::TempDir dir;
    for (const char* name : {"0.json", "00000000.json"}) {
        SCOPED_TRACE(name);
        std::filesystem::copy_file(Fixture("913.json"), dir.Path() / name);
        const Outcome o = RunSim((dir.Path() / name).string(), "dump\n");
        ASSERT_EQ(o.status, SimOk) << o.err;
        const auto dump = nlohmann::json::parse(o.out);
        EXPECT_EQ(dump["level"], 9999);
        EXPECT_EQ(dump["width"], 3);
        EXPECT_EQ(dump["movesLeft"], 1);
    }
}

// A board that takes no chain would never end: a record without moves is refused by name.
TEST(SimRunner, ALevelWithoutMovesIsRefusedNamingTheField) {
    platform::testing::TempDir dir;
    std::ifstream in(Fixture("913.json"));
    nlohmann::json record = nlohmann::json::parse(in);
    for (const char* moves : {"0", "-3", "absent"}) {
        SCOPED_TRACE(moves);
        if (std::string(moves) == "absent")
            record.erase("Moves");
        else
            record["Moves"] = std::stoi(moves);
        const std::filesystem::path file = dir.Path() / "5.json";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before RunSim reads it.
        std::ofstream(file) << record.dump();
        const Outcome o = RunSim(file.string(), "dump\n");
        EXPECT_EQ(o.status, SimBadInput) << o.out;
        EXPECT_TRUE(Contains(o.err, "5.json: Moves: ")) << o.err;
        // The loader is also called directly, to show that the refusal is made there: it returns
        // null and names the field in `error`.
        std::string error;
        EXPECT_EQ(FileUtils::LoadLevelFile(file, &error), nullptr);
        EXPECT_TRUE(Contains(error, "Moves")) << error;
    }
}

TEST(SimRunner, ExecuteRefusesACellOutsideTheBoard) {
    SimOptions options;
    options.level = Fixture("913.json");
    options.assetsRoot = CHAINFALL_SOURCE_ASSETS;
    SimRunner runner(options);
    std::ostringstream out, err;
    ASSERT_TRUE(runner.Start(err)) << err.str();
    // The command is built by hand, so no parser or script check sees it first. Its line number,
    // 4, has to come back in the message.
    SimCommand press;
    press.kind = SimCommand::Kind::Press;
    press.line = 4;
    press.cells = {{-1, 0}};
    // Starts as success, so the check below proves that Execute itself wrote the failure.
    int status = SimOk;
    EXPECT_FALSE(runner.Execute(press, out, err, status));
    EXPECT_EQ(status, SimBadInput);
    EXPECT_TRUE(Contains(err.str(), "line 4")) << err.str();
}

}  // namespace
}  // namespace chainfall
