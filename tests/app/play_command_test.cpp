/*
 * Runs play's headless entry points directly on a filled PlayOptions, and checks the level limit
 * of the command line through a parser. Results are read from the returned status, from two string
 * streams that keep output and problems apart, and from what is on disk afterwards: saved
 * preferences, or no picture. The fixture gives each of its tests a data folder of its own, which
 * also holds the altered assets that one test reaches through CHAINFALL_ASSETS.
 */
#include "app/play_command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/commands.h"
#include "app/screenshot.h"
#include "platform/prefs/sqlite_preferences.h"

namespace chainfall {
namespace {

class PlayCommandTest : public ::testing::Test {
protected:
    // The folder is only cleared here, not created, so a run given this dataDir starts from a path
    // that does not exist yet.
    PlayCommandTest() {
        dataDir = std::filesystem::temp_directory_path() /
                  ("chainfall_play_" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                   std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
    }
    ~PlayCommandTest() override { std::filesystem::remove_all(dataDir); }

    std::filesystem::path dataDir;
};

TEST_F(PlayCommandTest, HeadlessPlayReachesABoardWithOpenInputAndKeepsItsProgressInTheDataDir) {
    PlayOptions options;
    options.headless = true;
    options.dataDir = dataDir;
    options.level = 1;
    std::ostringstream out, err;
    EXPECT_EQ(RunHeadlessPlay(options, nullptr, out, err), 0) << out.str() << err.str();
    EXPECT_NE(out.str().find("level 1: playable after"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("board input open"), std::string::npos) << out.str();

    // The store is opened anew after the run has returned, so the value can only come from the
    // file.
    platform::SqlitePreferences prefs(platform::SqlitePreferences::DefaultPath(dataDir));
    EXPECT_EQ(prefs.GetInt("last_selected_level"), 1) << "written through to the store in --data-dir";
}

TEST_F(PlayCommandTest, AnUnknownLevelExitsWithStatusTwo) {
    PlayOptions options;
    options.dataDir = dataDir;
    options.level = 9999;
    std::ostringstream out, err;
    EXPECT_EQ(RunHeadlessPlay(options, nullptr, out, err), 2);
    EXPECT_NE(err.str().find("there is no level 9999"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "") << "problems go to standard error";
}

// The game's assets with level 2 replaced by a board wider than the loader accepts.
std::filesystem::path AssetsWithATooWideLevelTwo(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    const fs::path source = CHAINFALL_SOURCE_ASSETS;
    fs::create_directories(dir / "Levels");
    // Everything but Levels is linked, not copied. Levels is a real folder, so writing 2.json
    // there leaves the source assets untouched.
    for (const fs::directory_entry& entry : fs::directory_iterator(source))
        if (entry.path().filename() != "Levels")
            fs::create_directory_symlink(entry.path(), dir / entry.path().filename());
    fs::create_symlink(source / "Levels" / "1.json", dir / "Levels" / "1.json");
    nlohmann::json level = nlohmann::json::parse(std::ifstream(source / "Levels" / "1.json"));
    // One more than the limit of 15, and the only field that differs from level 1, so the refusal
    // has to be about the width.
    level["Width"] = 16;
    std::ofstream(dir / "Levels" / "2.json") << level.dump();
    return dir;
}

// Before, the run went on and showed another level's board.
TEST_F(PlayCommandTest, ALevelTheLoaderRefusesIsNamedWithItsFaultAndNotPlayed) {
    // Lies inside dataDir, so the fixture's clean-up takes it away; remove_all deletes the links
    // themselves, not what they point to.
    const std::filesystem::path assets = AssetsWithATooWideLevelTwo(dataDir / "assets");
    ::setenv("CHAINFALL_ASSETS", assets.c_str(), 1);
    PlayOptions options;
    options.level = 2;
    options.screenshot = dataDir / "shot.png";
    options.frames = 1;
    std::ostringstream out, err;
    // EXPECT, not ASSERT: after a failure the test still goes on to unset the variable, which
    // would otherwise reach later tests in this process.
    EXPECT_EQ(RunHeadlessScreenshot(options, nullptr, out, err), 2);
    ::unsetenv("CHAINFALL_ASSETS");
    EXPECT_NE(err.str().find("Levels/2.json: Width: must be 1 to 15, got 16"), std::string::npos)
        << err.str();
    EXPECT_FALSE(std::filesystem::exists(dataDir / "shot.png"));
}

TEST(PlayCommandLine, RejectsALevelOutsideTheGame) {
    CLI::App app;
    CommandContext context;
    AddPlayCommand(app, context);
    // CLI11 takes a vector of arguments in reverse order, so this reads as "play --level 0", one
    // below the first level.
    EXPECT_THROW(app.parse(std::vector<std::string>{"0", "--level", "play"}), CLI::ValidationError);
}

}  // namespace
}  // namespace chainfall
