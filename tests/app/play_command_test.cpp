#include "app/play_command.h"

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/commands.h"
#include "platform/prefs/sqlite_preferences.h"

namespace chainfall {
namespace {

class PlayCommandTest : public ::testing::Test {
protected:
    PlayCommandTest() {
        dataDir = std::filesystem::temp_directory_path() /
                  ("chainfall_play_" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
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

TEST(PlayCommandLine, RejectsALevelOutsideTheGame) {
    CLI::App app;
    CommandContext context;
    AddPlayCommand(app, context);
    EXPECT_THROW(app.parse(std::vector<std::string>{"0", "--level", "play"}), CLI::ValidationError);
}

}  // namespace
}  // namespace chainfall
