// The flows around a level as a player meets them, through `chainfall sim`'s runner: taps on
// screen and dialog buttons, the back key, the wall clock, the local ads and store, relaunches.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/services/log.h"
#include "scenarios/scenario.h"
#include "tools/sim_runner.h"

namespace chainfall::test {
namespace {

SimOptions Launch(const char* scene) {
    SimOptions options;
    options.start = scene;
    return options;
}

// A data folder of its own, gone afterwards.
class DataFolder {
public:
    DataFolder() : path(std::filesystem::temp_directory_path() / ("chainfall-sim-" + Unique())) {
        std::filesystem::create_directories(path);
    }
    ~DataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    const std::filesystem::path path;

private:
    static std::string Unique() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::string(test->name()) + "-" + std::to_string(::getpid());
    }
};

// TimeToNextLife is 1200 s and MaxLives 5 in the authored configuration.
TEST(WholeGame, LivesComeBackByTheWallClockOnScreenAndWhileTheGameIsClosed) {
    SimOptions options = Launch("Home");
    options.lives = 1;
    const Outcome o = Play(options,
                           "dump\n"
                           "relaunch 3000\ndump\n"  // 2.5 periods closed: two lives, half a period left
                           "clock 300\ndump\n"      // on screen, a quarter period
                           "clock 400\ndump\n"      // past the due moment: the timer catches up at once
                           "relaunch 100000\ndump\n");
    ASSERT_EQ(o.status, 0) << o.err;
    struct Expected {
        int lives;
        Json nextLifeSeconds;
        const char* clock;
    } expected[] = {
        {1, 1200, "2027-01-04T12:00:00Z"},    {3, 600, "2027-01-04T12:50:00Z"},
        {3, 300, "2027-01-04T12:55:00Z"},     {4, 1100, "2027-01-04T13:01:40Z"},
        {5, nullptr, "2027-01-05T16:48:20Z"},
    };
    ASSERT_EQ(o.dumps.size(), std::size(expected));
    for (size_t i = 0; i < o.dumps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(o.dumps[i]["scene"], "Home");
        EXPECT_EQ(o.dumps[i]["lives"], expected[i].lives);
        EXPECT_EQ(o.dumps[i]["nextLifeSeconds"], expected[i].nextLifeSeconds);
        EXPECT_EQ(o.dumps[i]["clock"], expected[i].clock);
    }
}

// The free-coins button gives RewardedAdCoins (100) only for a video watched to its end.
TEST(WholeGame, ARewardedAdPaysOnlyWhenWatched) {
    struct Case {
        const char* outcome;
        int coins;
        std::vector<std::string> dialogs;
    } cases[] = {
        {"watched", 600, {"Popups/AlertPopup"}},
        {"skipped", 500, {}},
        {"failed", 500, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        std::string script =
            std::string("ad ") + c.outcome + "\nbutton show-rewarded-ad\ndump\nwait 1\ndump\n";
        // Without the alert in the way, the next video is watched again: the choice was for one.
        if (c.dialogs.empty()) script += "button show-rewarded-ad\nwait 1\ndump\n";
        const Outcome o = Play(Launch("SelectMap"), script);
        ASSERT_EQ(o.status, 0) << o.err;
        ASSERT_EQ(o.dumps.size(), c.dialogs.empty() ? 3u : 2u);
        EXPECT_EQ(o.dumps[0]["coins"], 500) << "nothing before the video ends";
        EXPECT_EQ(o.dumps[1]["coins"], c.coins);
        EXPECT_EQ(o.dumps[1]["dialogs"], c.dialogs);
        if (c.dialogs.empty()) {
            EXPECT_EQ(o.dumps[2]["coins"], 600);
        }
    }
}

TEST(WholeGame, WithoutAdsTheFreeCoinsButtonIsNotThere) {
    SimOptions options = Launch("SelectMap");
    options.adsReady = false;
    const Outcome o = Play(options, "dump\nbutton show-rewarded-ad\n");
    EXPECT_EQ(o.status, SimBadInput);
    EXPECT_EQ(o.dumps.at(0)["buttons"],
              (std::vector<std::string>{"buy-coins", "map-1", "map-2", "map-3", "map-4", "map-5", "map-6",
                                        "map-7", "back"}));
}

// The shop's second pack is 1200 coins. A purchase is credited once, and a relaunch, into the same
// memory or the same data folder, finds the balance as it was left.
TEST(WholeGame, APurchaseIsCreditedOnceAcrossARelaunch) {
    DataFolder folder;
    struct Case {
        const char* name;
        std::optional<std::filesystem::path> dataDir;
    } cases[] = {{"in memory", std::nullopt}, {"in a data folder", folder.path}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimOptions options = Launch("Home");
        options.dataDir = c.dataDir;
        const Outcome o = Play(options,
                               "button buy-coins\n"
                               "purchase cancelled\nbutton pack-2\ndump\nback\n"
                               "button pack-2\ndump\n"
                               "relaunch 60\ndump\n");
        ASSERT_EQ(o.status, 0) << o.err;
        ASSERT_EQ(o.dumps.size(), 3u);
        EXPECT_EQ(o.dumps[0]["coins"], 500) << "a cancelled purchase credits nothing";
        EXPECT_EQ(o.dumps[0]["dialogs"],
                  (std::vector<std::string>{"Popups/BuyCoinsPopup", "Popups/AlertPopup"}));
        EXPECT_EQ(o.dumps[1]["coins"], 1700);
        EXPECT_EQ(o.dumps[2]["coins"], 1700);
        EXPECT_EQ(o.dumps[2]["scene"], "Home");
        EXPECT_EQ(o.dumps[2]["dialogs"], Json::array());
    }
}

TEST(WholeGame, TheBackKeyClosesTheTopDialogElseGoesBackAScreen) {
    const Outcome o = Play(Launch("Level"),
                           "back\nwait 0.3\n"  // the start popup the map opened
                           "button buy-coins\nback\nwait 0.3\ndump\n"
                           "back\nwait 2\ndump\n"
                           "back\nwait 2\ndump\n"
                           "back\nwait 2\ndump\n");
    ASSERT_EQ(o.status, 0) << o.err;
    const char* scenes[] = {"Level", "SelectMap", "Home", "Home"};
    ASSERT_EQ(o.dumps.size(), std::size(scenes));
    EXPECT_EQ(o.dumps[0]["dialogs"], Json::array()) << "the shop closed";
    for (size_t i = 0; i < o.dumps.size(); ++i) EXPECT_EQ(o.dumps[i]["scene"], scenes[i]) << i;
}

// Level 1 won (seed 1) by three long chains, then "next": the level map opens the start popup
// of level 2, and its play starts level 2.
TEST(WholeGame, AWinsNextReachesTheLevelMapWithTheStartPopupOfTheNextLevel) {
    SimOptions options;
    options.level = "1";
    const Outcome o =
        Play(options, std::string(WinsLevel1) +
                          "wait 40\ndump\nbutton next\nwait 3\ndump\nbutton play\nwait 4\ndump\n");
    ASSERT_EQ(o.status, 0) << o.err;
    ASSERT_EQ(o.dumps.size(), 3u);
    EXPECT_EQ(o.dumps[0]["state"], "won");
    EXPECT_EQ(o.dumps[1]["scene"], "Level");
    EXPECT_EQ(o.dumps[1]["dialogs"], Json::array({"Popups/StartGamePopup"}));
    EXPECT_EQ(o.dumps[1]["levelStars"]["1"], o.dumps[0]["stars"]);
    EXPECT_EQ(o.dumps[2]["scene"], "Game");
    EXPECT_EQ(o.dumps[2]["level"], 2);
}

// Closed while the award runs or with the win popup open: what the win saved stays, and the next
// launch credits nothing again.
TEST(WholeGame, ARelaunchDuringTheEndOfALevelLosesNothingAndCreditsNothingTwice) {
    for (const char* moment : {"wait 4", "wait 40"}) {
        SCOPED_TRACE(moment);
        SimOptions options;
        options.level = "1";
        const Outcome o = Play(options, std::string(WinsLevel1) + std::string(moment) +
                                            "\ndump\nrelaunch 10\ndump\nwait 5\ndump\n");
        ASSERT_EQ(o.status, 0) << o.err;
        ASSERT_EQ(o.dumps.size(), 3u);
        EXPECT_GT(int(o.dumps[0]["coins"]), 500) << "the win is credited as it is won";
        for (size_t i = 1; i < o.dumps.size(); ++i) {
            EXPECT_EQ(o.dumps[i]["scene"], "Home");
            EXPECT_EQ(o.dumps[i]["coins"], o.dumps[0]["coins"]);
            EXPECT_EQ(o.dumps[i]["nextLevel"], 2);
            EXPECT_EQ(o.dumps[i]["levelStars"], o.dumps[0]["levelStars"]);
        }
        EXPECT_FALSE(o.dumps[0]["levelStars"].empty());
    }
}

// Once a level is won, Home's play goes to the level map (a first game starts level 1 at once).
TEST(WholeGame, HomesPlayLeadsToTheLevelMapOnceALevelIsWon) {
    SimOptions options;
    options.level = "1";
    const Outcome o =
        Play(options, std::string(WinsLevel1) + "wait 40\nrelaunch\nbutton play\nwait 3\ndump\n");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.dumps.back()["scene"], "Level");
    EXPECT_EQ(o.dumps.back()["dialogs"], Json::array({"Popups/StartGamePopup"}));
}

TEST(WholeGame, WithoutLivesTheLevelMapOffersLivesInsteadOfTheStartPopup) {
    SimOptions options = Launch("Level");
    options.lives = 0;
    const Outcome o = Play(options, "dump\n");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.dumps[0]["dialogs"], Json::array({"Popups/BuyLivesPopup"}));
}

}  // namespace
}  // namespace chainfall::test
