// The whole command line as a user types it: the default subcommand, the messages for bad values
// and their exit status.
#include "app/command_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/commands.h"

namespace chainfall {
namespace {

namespace fs = std::filesystem;

// The status starts at -1, which no test here expects, so a result that was never filled in cannot
// pass for a success (0) or a refused command line (2).
struct Result {
    int status = -1;
    std::string out, err;  // what the parser and the subcommands printed
};

// Each call builds a fresh parser and context, so options parsed in one run do not carry over to
// the next. Output is gathered from two places: the string streams handed to RunCommands, and
// whatever goes straight to the process's stdout and stderr, which gtest captures meanwhile.
// `args` holds no program name.
Result RunChainfall(std::vector<std::string> args) {
    CLI::App app{"Chainfall"};
    CommandContext context;
    AddPlayCommand(app, context);
    AddSimCommand(app, context);
    AddCheckLevelsCommand(app, context);
    std::ostringstream out, err;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    Result result;
    result.status = RunCommands(app, context, std::move(args), out, err);
    // Reading the captured text also ends the capture, which has to happen before the next call
    // starts one, since gtest allows a single capture per stream at a time. The string stream's
    // text comes first, so the joined text need not be in the order it was printed.
    result.out = out.str() + ::testing::internal::GetCapturedStdout();
    result.err = err.str() + ::testing::internal::GetCapturedStderr();
    return result;
}

// Width and height from a PNG's header.
std::pair<int, int> PngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Zeroed, so a missing file gives 0 x 0 and fails the size comparison. The bytes are unsigned
    // because a signed one of 128 or more would turn negative and spoil the sum.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // PNG stores its numbers highest byte first: the bytes 0, 0, 4, 56 give 4 * 256 + 56 = 1080.
    auto word = [&header](int at) {
        return int(header[at]) << 24 | int(header[at + 1]) << 16 | int(header[at + 2]) << 8 |
               int(header[at + 3]);
    };
    // An 8-byte signature and the first chunk's 4-byte length and 4-byte type fill bytes 0 to 15,
    // so the width starts at 16 and the height at 20.
    return {word(16), word(20)};
}

class CommandLineTest : public ::testing::Test {
protected:
    CommandLineTest() {
        // The process id keeps two test runs on one machine out of each other's folders.
        folder =
            fs::temp_directory_path() /
            ("chainfall_cli_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "_" + std::to_string(::getpid()));
        // A run that crashed leaves its folder behind and process ids come round again, so the
        // path is cleared first; remove_all accepts a path that does not exist.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~CommandLineTest() override { fs::remove_all(folder); }

    fs::path folder;
};

TEST_F(CommandLineTest, WithoutASubcommandTheArgumentsGoToPlay) {
    const fs::path shot = folder / "level2.png";
    const Result r =
        RunChainfall({"--level", "2", "--headless", "--screenshot", shot.string(), "--frames", "1"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(fs::exists(shot));
    // The line end straight after "frame" pins the singular: "1 frames" would not match.
    EXPECT_NE(r.out.find("after 1 frame\n"), std::string::npos) << r.out;
}

TEST_F(CommandLineTest, AScreenshotHasTheReferenceSizeUnlessASizeIsGiven) {
    const fs::path plain = folder / "plain.png", small = folder / "small.png";
    ASSERT_EQ(RunChainfall({"play", "--headless", "--screenshot", plain.string(), "--frames", "1"}).status,
              0);
    EXPECT_EQ(PngSize(plain), std::make_pair(1080, 1920));
    const Result r = RunChainfall(
        {"play", "--headless", "--screenshot", small.string(), "--frames", "1", "--size", "540x960"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(PngSize(small), std::make_pair(540, 960));
}

TEST_F(CommandLineTest, BadValuesExitTwoWithAMessageNamingTheValueAndWhatIsAccepted) {
    const std::string scriptFolder = folder.string();
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> said;  // each must be in the message
    };
    // For --level, a number is looked up among the game's levels and other text is taken as a
    // path, hence separate rows for 700, a folder and a missing file. The expected text stops at
    // "1 to", so the rows do not depend on the exact number of levels, as long as 700 is not one
    // of them.
    const Case cases[] = {
        {{"play", "--screenshot", "x.png", "--frames", "0"},
         {"--frames", "0 is out of range", "from 1 to 2147483647"}},
        {{"sim", "--level", "1", "--stock", "-1"}, {"--stock", "-1 is out of range", "from 0 to"}},
        {{"sim", "--level", "1", "--coins", "many"}, {"--coins", "\"many\" is not a whole number"}},
        {{"play", "--level", "700"},
         {"--level 700", "there is no level 700", "the levels are 1 to", "Levels"}},
        {{"sim", "--level", "700"},
         {"--level 700", "there is no level 700", "the levels are 1 to", "Levels"}},
        {{"sim", "--level", scriptFolder}, {scriptFolder, "is a folder"}},
        {{"sim", "--level", (folder / "none.json").string()}, {"none.json", "no such file"}},
        {{"sim", "--level", "1", "--script", scriptFolder}, {"--script", scriptFolder, "is a folder"}},
        {{"play", "--frames", "5"}, {"--frames", "--screenshot"}},
        {{"play", "--screenshot", "x.png", "--size", "wide"}, {"--size", "\"wide\"", "1080x1920"}},
        {{"play", "--no-such-option"}, {"--no-such-option"}},
        // An empty folder once put prefs.db in the current folder.
        {{"play", "--data-dir", "", "--headless"}, {"--data-dir", "empty folder name"}},
        {{"sim", "--data-dir", "", "--level", "1"}, {"--data-dir", "empty folder name"}},
    };
    for (const Case& c : cases) {
        const Result r = RunChainfall(c.args);
        std::string line;
        // The joined line only labels a failure. RunChainfall gets the list itself, so an empty
        // folder name stays an argument of its own.
        for (const std::string& word : c.args) line += word + " ";
        EXPECT_EQ(r.status, 2) << line << "\n" << r.err;
        for (const std::string& word : c.said)
            EXPECT_NE(r.err.find(word), std::string::npos) << line << ": " << r.err;
        EXPECT_LT(r.err.size(), 400u) << line << ": a message a person can read\n" << r.err;
        EXPECT_EQ(r.out, "") << line << ": problems go to standard error";
    }
}

// A picture into a folder that is not there is refused by name (exit 2), and no folder is made.
TEST_F(CommandLineTest, APictureIntoAMissingFolderExitsTwoNamingItAndMakesNoFolder) {
    // Two levels are missing, and making the inner folder would mean making the outer one too, so
    // the check for "missing" alone catches either.
    const fs::path missing = folder / "missing" / "deeper";
    const std::string shot = (missing / "x.png").string();
    const fs::path script = folder / "shot.txt";
    // The unnamed stream is closed at the end of this statement, so the script is complete on disk
    // before sim reads it.
    std::ofstream(script) << "shot " << shot << "\n";
    const std::vector<std::vector<std::string>> runs = {
        {"play", "--headless", "--level", "1", "--screenshot", shot, "--frames", "1"},
        {"sim", "--level", "1", "--script", script.string()},
    };
    for (const std::vector<std::string>& args : runs) {
        const Result r = RunChainfall(args);
        EXPECT_EQ(r.status, 2) << args[0] << ": " << r.err;
        EXPECT_NE(r.err.find(missing.string() + " does not exist"), std::string::npos)
            << args[0] << ": " << r.err;
        EXPECT_FALSE(fs::exists(folder / "missing")) << args[0];
    }
}

TEST_F(CommandLineTest, HelpListsTheExitStatusesAndSucceeds) {
    // The first element spells out its type because the loop deduces the list's element type from
    // it; the bare braces after it give nothing to deduce from.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"play", "--help"}, {"sim", "--help"}}) {
        const Result r = RunChainfall(args);
        EXPECT_EQ(r.status, 0) << args[0];
        EXPECT_NE(r.out.find("Exit status: 0 done"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("2 a bad command line"), std::string::npos) << r.out;
    }
}

}  // namespace
}  // namespace chainfall
