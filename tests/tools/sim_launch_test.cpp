/*
 * Starts the simulated game on a chosen scene, plays a short script and checks the JSON that its
 * dump command returns. Start prepares the options, test::Play runs the script, and the Outcome
 * gives the status, the error text and one JSON value per dump. The tests cover what each scene
 * shows at launch, how starting values reach the dump, and how a bad option or command ends the
 * run.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "common/sim_play.h"
#include "platform/services/log.h"
#include "tools/sim_runner.h"

namespace chainfall {
namespace {

using test::Outcome;

// Only the scene is set; the other options keep their defaults, which the launch test relies on
// for coins, lives and clock.
SimOptions Start(const char* scene) {
    SimOptions options;
    options.start = scene;
    return options;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(SimLaunch, EachSceneOpensAsALaunchReachesItWithItsButtons) {
    struct Case {
        const char* scene;
        std::vector<std::string> dialogs;
        std::vector<std::string> buttons;
    } cases[] = {
        {"Home", {}, {"buy-coins", "play", "daily-reward", "spin", "settings", "music", "sound", "rate"}},
        {"SelectMap",
         {},
         {"buy-coins", "map-1", "map-2", "map-3", "map-4", "map-5", "map-6", "map-7", "show-rewarded-ad",
          "back"}},
        // The level map opens the start popup of the level to play next by itself.
        {"Level", {"Popups/StartGamePopup"}, {"play", "close-dialog"}},
    };
    // A fresh game is launched for each scene, so the values are those of a first launch and
    // nothing carries over between cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        const Outcome o = test::Play(Start(c.scene), "dump\n");
        // Stops the test on a failed run, because at(0) throws if there is no dump.
        ASSERT_EQ(o.status, SimOk) << o.err;
        const nlohmann::json& d = o.dumps.at(0);
        EXPECT_EQ(d["scene"], c.scene);
        EXPECT_EQ(d["dialogs"], c.dialogs);
        EXPECT_EQ(d["buttons"], c.buttons);
        // "Level" is the level map and not a level in play, so these fields are null in all three
        // scenes.
        for (const char* field : {"level", "movesLeft", "state", "cells", "goals"})
            EXPECT_TRUE(d[field].is_null()) << field << " outside a level";
        EXPECT_EQ(d["coins"], 500) << "the authored starting balance";
        EXPECT_EQ(d["lives"], 5);
        EXPECT_TRUE(d["nextLifeSeconds"].is_null()) << "at full lives";
        // Home checks the daily reward, and a first launch's check gives one of each powerup.
        const int stock = std::string(c.scene) == "Home" ? 1 : 0;
        EXPECT_EQ(
            d["stock"],
            (nlohmann::json{{"crusher", stock}, {"bomb", stock}, {"swap", stock}, {"colorbomb", stock}}));
        EXPECT_EQ(d["nextLevel"], 1);
        EXPECT_EQ(d["levelStars"], nlohmann::json::object());
        EXPECT_EQ(d["clock"], "2027-01-04T12:00:00Z");
    }
}

// Two lives are fewer than the full five, which has two effects: the timer for the next life runs,
// with 1200 seconds to go, and buy-lives appears at the front of the buttons. At full lives the
// timer is null and that button is absent.
TEST(SimLaunch, StartingValuesAndTheClockShowInTheDump) {
    SimOptions options = Start("Home");
    options.coins = 42;
    options.stock = 3;
    options.lives = 2;
    options.clock = "2030-06-01T08:30:00Z";
    const Outcome o = test::Play(options, "dump\n");
    ASSERT_EQ(o.status, SimOk) << o.err;
    const nlohmann::json& d = o.dumps.at(0);
    EXPECT_EQ(d["coins"], 42);
    EXPECT_EQ(d["stock"]["colorbomb"], 3);
    EXPECT_EQ(d["lives"], 2);
    EXPECT_EQ(d["nextLifeSeconds"], 1200) << "a fresh period of TimeToNextLife";
    EXPECT_EQ(d["clock"], "2030-06-01T08:30:00Z");
    EXPECT_EQ(d["buttons"], (std::vector<std::string>{"buy-lives", "buy-coins", "play", "daily-reward",
                                                      "spin", "settings", "music", "sound", "rate"}));
}

// One life is below full, so Home offers buy-lives, and tapping it opens the popup. Home's own
// buy-coins is then out of reach, because only the buttons of the topmost dialog count, and the
// third line fails.
TEST(SimLaunch, ButtonTapsTheTopmostDialogAndAMissingOneListsWhatIsThere) {
    SimOptions options = Start("Home");
    options.lives = 1;
    const Outcome o = test::Play(options, "button buy-lives\ndump\nbutton buy-coins\n");
    EXPECT_EQ(o.status, SimBadInput);
    // The dump made before the failing line is still returned.
    ASSERT_EQ(o.dumps.size(), 1u);
    EXPECT_EQ(o.dumps[0]["dialogs"], std::vector<std::string>{"Popups/BuyLivesPopup"});
    EXPECT_EQ(o.dumps[0]["buttons"], (std::vector<std::string>{"refill", "close-dialog"}));
    // The message must name the script line, the button asked for, the dialog on top and the
    // buttons it does have.
    for (const char* part : {"line 3", "\"buy-coins\"", "Popups/BuyLivesPopup", "refill, close-dialog"})
        EXPECT_TRUE(Contains(o.err, part)) << o.err << " lacks " << part;
}

// The same status covers a bad option and a command that does not fit the screen. The first error
// quotes the option with its value; the other two name the script line.
TEST(SimLaunch, ABadLaunchExitsWithStatus2) {
    SimOptions badClock = Start("Home");
    badClock.clock = "tomorrow";
    const Outcome o = test::Play(badClock, "dump\n");
    EXPECT_EQ(o.status, SimBadInput);
    EXPECT_TRUE(Contains(o.err, "--clock tomorrow")) << o.err;

    const Outcome noView = test::Play(Start("Home"), "scroll 100\n");
    EXPECT_EQ(noView.status, SimBadInput);
    EXPECT_TRUE(Contains(noView.err, "line 1: there is no scrolling view on the Home screen")) << noView.err;

    // A tap needs a board, and Home has none, so the command fails when it is played.
    const Outcome noBoard = test::Play(Start("Home"), "tap 0 0\n");
    EXPECT_EQ(noBoard.status, SimBadInput);
    EXPECT_TRUE(Contains(noBoard.err, "line 1")) << noBoard.err;
}

}  // namespace
}  // namespace chainfall
