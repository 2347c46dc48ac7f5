// The swipe demonstration of the first levels, played headless through the sim runner on the
// shipped levels: when it shows, that its chain is one on the board the player gets, how the
// first press ends it, and that a restart shows it again.
#include <gtest/gtest.h>

#include <string>

#include "board/board_data.h"
#include "board/grid.h"
#include "board/level_session.h"
#include "board/tutorial_data.h"
#include "platform/ecs/world.h"
#include "platform/runtime/runtime.h"
#include "scenarios/scenario.h"
#include "systems/tutorial_system.h"

namespace chainfall::test {
namespace {

platform::World& WorldOf(Scenario& s) {
    return s.Runner().Runtime().GetWorld();
}

TutorialSystem& Tutorial(Scenario& s) {
    return *WorldOf(s).GetSystem<TutorialSystem>();
}

bool IsTutorial(Scenario& s) {
    const LevelSession* session = LevelSession::Of(WorldOf(s));
    return session && session->IsTutorial;
}

TEST(TutorialScenario, ShownOnLevelsOneToThreeAndNeverOnFour) {
    struct Case {
        const char* level;
        bool shown;
    } cases[] = {{"1", true}, {"2", true}, {"3", true}, {"4", false}, {"5", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Scenario s(c.level);
        ASSERT_TRUE(s.Start()) << s.Errors();  // the goals popup has closed: past the two seconds
        s.Play("wait 0.5");
        EXPECT_EQ(Tutorial(s).Enabled, c.shown);
        EXPECT_EQ(IsTutorial(s), c.shown);
        EXPECT_EQ(Tutorial(s).Hand() != nullptr, c.shown);
        EXPECT_TRUE(s.LoggedErrors().empty()) << s.LoggedErrors().front();
    }
}

// The chain is drawn on the board as the player gets it: authored cells, whatever the seed.
TEST(TutorialScenario, EachChainIsOneThePlayerCanLinkOnTheFirstBoard) {
    for (int level : {1, 2, 3}) {
        for (uint32_t seed : {1u, 2u, 3u, 77u}) {
            SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
            Scenario s(std::to_string(level), seed);
            ASSERT_TRUE(s.Start()) << s.Errors();
            const auto tutorial = TutorialData::Load(level);
            ASSERT_NE(tutorial, nullptr);
            const Json board = s.Dump();
            const int width = board["width"];
            std::string colour;
            for (size_t i = 0; i < tutorial->IdxList.size(); ++i) {
                const int cell = tutorial->IdxList[i];
                const std::string here = What(board, CellColumn(cell, width), CellRow(cell, width));
                if (i == 0) colour = here;
                EXPECT_EQ(here, colour) << "cell " << cell;
            }
            EXPECT_TRUE(colour.rfind("Color", 0) == 0) << colour;
            // Linking it through the real touch path destroys it.
            std::string swipe = "swipe";
            for (const int cell : tutorial->IdxList)
                swipe += " " + std::to_string(CellColumn(cell, width)) + " " +
                         std::to_string(CellRow(cell, width));
            const auto dumps = s.Play(swipe + "\ndump");
            ASSERT_EQ(dumps.size(), 1u) << s.Errors();
            EXPECT_EQ(Destroyed(dumps[0], "tiles", colour), int(tutorial->IdxList.size()));
        }
    }
}

TEST(TutorialScenario, TheFirstPressEndsItAndStartsTheChain) {
    Scenario s("1");
    ASSERT_TRUE(s.Start()) << s.Errors();
    ASSERT_NE(Tutorial(s).Hand(), nullptr);
    const auto dumps = s.Play("press 1 5\ndrag 2 5\ndrag 3 5\nrelease\ndump\nsettle\ndump");
    ASSERT_EQ(dumps.size(), 2u) << s.Errors();
    EXPECT_FALSE(IsTutorial(s));
    EXPECT_EQ(Tutorial(s).Hand(), nullptr);
    EXPECT_EQ(Destroyed(dumps[0], "tiles", "Color1"), 3) << "the press that ended it began the chain";
    EXPECT_EQ(dumps[1]["movesLeft"], 19);
}

TEST(TutorialScenario, ARestartShowsItAgain) {
    Scenario s("1");
    ASSERT_TRUE(s.Start()) << s.Errors();
    s.Play("tap 0 0\nwait 0.5");
    ASSERT_FALSE(IsTutorial(s));
    const auto dumps = s.Play("button settings\nbutton restart\nbutton accept\nwait 3\ndump");
    ASSERT_EQ(dumps.size(), 1u) << s.Errors();
    EXPECT_EQ(dumps[0]["scene"], "Game");
    EXPECT_EQ(dumps[0]["lives"], 4) << "the level was played again";
    EXPECT_TRUE(IsTutorial(s));
    EXPECT_NE(Tutorial(s).Hand(), nullptr);
}

}  // namespace
}  // namespace chainfall::test
