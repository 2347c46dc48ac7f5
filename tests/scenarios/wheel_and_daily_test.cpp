// The lucky wheel and the daily reward from Home as a player meets them, through `chainfall sim`:
// the local ads service decides how a video ends, a relaunch moves the wall clock.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/services/log.h"
#include "tools/sim_runner.h"

namespace chainfall::test {
namespace {

using Json = nlohmann::json;

std::vector<Json> Play(const std::string& script, int& status, std::string& err) {
    platform::Log::SetMinimumLevel(platform::LogLevel::Error);
    SimOptions options;
    options.start = "Home";
    options.assetsRoot = CHAINFALL_SOURCE_ASSETS;
    SimRunner runner(options);
    std::istringstream in(script);
    std::ostringstream out, errors;
    status = runner.Run(in, out, errors);
    err = errors.str();
    std::vector<Json> dumps;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) dumps.push_back(Json::parse(line));
    return dumps;
}

// What the player owns: coins and each powerup's stock.
int Owned(const Json& dump, const std::string& what) {
    return what == "coins" ? int(dump["coins"]) : int(dump["stock"][what]);
}

// How many of the holdings grew between two dumps, and whether any shrank.
int Grown(const Json& before, const Json& after, bool& shrank, int coinCharge = 0) {
    int grown = 0;
    shrank = false;
    for (const char* what : {"coins", "crusher", "bomb", "swap", "colorbomb"}) {
        const int delta =
            Owned(after, what) - Owned(before, what) + (std::string(what) == "coins" ? coinCharge : 0);
        grown += delta > 0;
        shrank = shrank || delta < 0;
    }
    return grown;
}

// A video that fails or is skipped gives no spin and takes nothing; a watched one spins once
// for free; a coin spin charges the price once and credits one prize.
TEST(WheelFromHome, OnlyAWatchedVideoOrThePriceSpinsAndEachSpinCreditsOnePrize) {
    int status = 0;
    std::string err;
    const auto dumps = Play(
        "button spin\nwait 0.5\ndump\n"
        "ad failed\nbutton watch\nwait 2\ndump\n"
        "ad skipped\nbutton watch\nwait 2\ndump\n"
        "button watch\nwait 10\ndump\n"
        "button spin\nwait 10\ndump\n",
        status, err);
    ASSERT_EQ(status, 0) << err;
    ASSERT_EQ(dumps.size(), 5u);
    bool shrank = false;
    for (size_t i : {1u, 2u}) {
        EXPECT_EQ(Grown(dumps[0], dumps[i], shrank), 0) << i;
        EXPECT_FALSE(shrank) << i;
    }
    EXPECT_EQ(Grown(dumps[2], dumps[3], shrank), 1) << "one prize for the watched video";
    EXPECT_FALSE(shrank) << "and nothing charged";
    EXPECT_EQ(Grown(dumps[3], dumps[4], shrank, 100), 1) << "one prize for the coins";
    EXPECT_FALSE(shrank) << "charged exactly the price";
}

// Day 1 at the first launch: one claim a day, across a relaunch too, and the next day the next card.
TEST(DailyRewardFromHome, OneClaimADayAcrossARelaunchAndTheNextDayTheNextCard) {
    int status = 0;
    std::string err;
    const auto dumps = Play(
        "button daily-reward\nwait 0.5\nbutton claim\nwait 1\ndump\n"
        "relaunch\ndump\n"
        "relaunch 86400\nbutton daily-reward\nwait 0.5\nbutton claim\nwait 1\ndump\n",
        status, err);
    ASSERT_EQ(status, 0) << err;
    ASSERT_EQ(dumps.size(), 3u);
    bool shrank = false;
    const std::vector<std::string> noClaim{"buy-coins", "play", "spin", "settings", "music", "sound", "rate"};
    EXPECT_EQ(dumps[1]["buttons"], noClaim) << "nothing more to claim the same day";
    EXPECT_EQ(Grown(dumps[0], dumps[1], shrank), 0);
    EXPECT_EQ(Grown(dumps[1], dumps[2], shrank), 1) << "the next day's reward";
    EXPECT_FALSE(shrank);
}

}  // namespace
}  // namespace chainfall::test
