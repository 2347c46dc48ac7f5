// The level map as a player meets it, through `chainfall sim`'s runner: what its buttons show,
// where it opens, the avatar walking on after a win, locked levels and gifts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/input.h"
#include "platform/runtime/runtime.h"
#include "platform/services/log.h"
#include "popups/game_manager.h"
#include "scenarios/scenario.h"
#include "screens/level_screen.h"
#include "tools/sim_buttons.h"
#include "tools/sim_runner.h"
#include "widgets/level_button.h"
#include "widgets/level_map_widget.h"

namespace chainfall::test {
namespace {

SimOptions AtLevel(int nextLevel, std::vector<std::pair<std::string, int>> more = {}) {
    SimOptions options;
    options.start = "Level";
    options.prefs = {{"next_level", nextLevel}};
    for (auto& pref : more) options.prefs.push_back(std::move(pref));
    return options;
}

int Wealth(const Json& dump) {
    int total = dump["coins"];
    for (const auto& [name, count] : dump["stock"].items()) total += int(count);
    return total;
}

// Three long chains that win level 1 with seed 1.
constexpr const char* WinsLevel1 =
    "swipe 0 3 1 4 1 5 2 5 3 5 4 5 5 5 4 6 5 6\nsettle\n"
    "swipe 0 1 0 2 0 3 0 4 1 3 2 4\nsettle\n"
    "swipe 0 3 1 4 1 5 1 6 2 5 3 5 3 6\nsettle\n";

TEST(LevelMap, OpensOnTheLevelToPlayWithStarsBehindAndGiftsAhead) {
    const Outcome o = Play(AtLevel(57, {{"level_stars_56", 2}, {"level_stars_55", 3}, {"level_stars_20", 9}}),
                           "dump\nback\nwait 0.3\nscroll -600\ndump\nscroll -100000\ndump\n");
    ASSERT_EQ(o.status, 0) << o.err;
    ASSERT_EQ(o.dumps.size(), 3u);
    const Json& map = o.dumps[0]["levelMap"];
    EXPECT_EQ(map["map"], 0);
    EXPECT_EQ(map["current"], 57);
    EXPECT_EQ(map["centred"], 57) << "the next level to play sits in the middle";
    EXPECT_EQ(map["gifts"], Json::array({63, 70, 77, 84, 91, 98}));
    EXPECT_EQ(map["stars"], (Json{{"20", 3}, {"55", 3}, {"56", 2}})) << "any value above 3 lights all three";
    const Json& buttons = o.dumps[1]["buttons"];
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), "level-57"), buttons.end());
    EXPECT_EQ(std::find(buttons.begin(), buttons.end(), "level-58"), buttons.end()) << "locked";

    EXPECT_FLOAT_EQ(float(o.dumps[1]["levelMap"]["scroll"]), float(map["scroll"]) - 600)
        << "a scroll drags the map by its distance, and it does not glide on";
    EXPECT_EQ(o.dumps[1]["levelMap"]["centred"], 60) << "dragged down, the levels further on come into view";
    EXPECT_EQ(o.dumps[2]["levelMap"]["scroll"], 0) << "the map's top end stops it";
    EXPECT_EQ(o.dumps[2]["levelMap"]["gifts"], map["gifts"]) << "gifts are placed once and stay";
}

// Level 1 won, then "next": the map shows its stars and the avatar walks from level 1 to level
// 2, whose start popup then opens.
TEST(LevelMap, AfterAWinTheMapShowsTheNewStarsAndTheAvatarWalksOn) {
    SimOptions options;
    options.level = "1";
    std::string script = std::string(WinsLevel1) + "wait 40\ndump\nbutton next\n";
    for (int i = 0; i < 40; ++i) script += "wait 0.1\ndump\n";
    const Outcome o = Play(options, script);
    ASSERT_EQ(o.status, 0) << o.err;
    ASSERT_EQ(o.dumps.front()["state"], "won");
    const int stars = o.dumps.front()["stars"];
    ASSERT_GT(stars, 0);
    std::vector<int> near;
    bool walked = false;
    for (const Json& d : o.dumps) {
        if (d["levelMap"].is_null()) continue;
        EXPECT_EQ(d["levelMap"]["stars"]["1"], stars);
        EXPECT_EQ(d["levelMap"]["current"], 2);
        near.push_back(d["levelMap"]["avatarNear"]);
        walked = walked || d["levelMap"]["walking"] == true;
    }
    ASSERT_FALSE(near.empty());
    EXPECT_EQ(near.front(), 1) << "the avatar starts on the level won";
    EXPECT_EQ(near.back(), 2);
    EXPECT_TRUE(walked) << "it walks, it does not jump";
    const Json& last = o.dumps.back();
    EXPECT_EQ(last["levelMap"]["walking"], false);
    EXPECT_EQ(last["dialogs"], Json::array({"Popups/StartGamePopup"})) << "the start popup of level 2";
}

// A played level opens its start popup once the avatar has walked back to it.
TEST(LevelMap, TappingAPlayedLevelWalksThereAndOpensItsStartPopup) {
    const Outcome o =
        Play(AtLevel(5), "wait 1\nback\nwait 0.3\nbutton level-2\nwait 0.1\ndump\nwait 1.5\ndump\n");
    ASSERT_EQ(o.status, 0) << o.err;
    ASSERT_EQ(o.dumps.size(), 2u);
    EXPECT_EQ(o.dumps[0]["levelMap"]["walking"], true);
    EXPECT_EQ(o.dumps[0]["dialogs"], Json::array());
    EXPECT_EQ(o.dumps[1]["levelMap"]["avatar"], 2);
    EXPECT_EQ(o.dumps[1]["levelMap"]["avatarNear"], 2);
    EXPECT_EQ(o.dumps[1]["dialogs"], Json::array({"Popups/StartGamePopup"}));
}

// Neither the sim's button nor a finger on it starts a level beyond the player's.
TEST(LevelMap, ALockedLevelCannotBeStarted) {
    const Outcome named = Play(AtLevel(3), "button level-4\n");
    EXPECT_EQ(named.status, SimBadInput);
    EXPECT_NE(named.err.find("there is no button \"level-4\""), std::string::npos) << named.err;

    platform::Log::SetMinimumLevel(platform::LogLevel::Error);
    SimOptions options = AtLevel(3);
    options.assetsRoot = CHAINFALL_SOURCE_ASSETS;
    SimRunner runner(options);
    std::ostringstream out, err;
    ASSERT_TRUE(runner.Start(err)) << err.str();
    runner.Runtime().RunSeconds(3);  // the start popup of level 3 opens by itself
    GameManager::Instance()->CloseAllDialog();
    runner.Runtime().RunSeconds(1);
    LevelScreen* screen = LevelScreen::Current();
    ASSERT_NE(screen, nullptr);
    LevelButton* locked = screen->levelMap->Button(4);
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(locked->State(), LevelButtonState::Locked);
    const auto point = ButtonScreenPoint(*locked->button);
    ASSERT_TRUE(point);
    platform::Input& input = runner.Runtime().GetInput();
    input.Press(*point);
    runner.Runtime().Step();
    input.Release();
    runner.Runtime().RunSeconds(2);
    EXPECT_TRUE(GameManager::Instance()->OpenPopups().empty());
    EXPECT_EQ(screen->AvatarLevel(), 3) << "the avatar stays";
}

// A gift waiting on the player's level opens once: it credits its reward once (twice the amount
// after a watched ad, and only once), leaves the button, and is not back after a relaunch.
TEST(LevelMap, AGiftIsOpenedAndCreditedOnceAndNeverAgain) {
    struct Case {
        const char* name;
        const char* open;
    } cases[] = {{"claimed", "button claim\n"}, {"doubled", "button double\nwait 1.5\n"}};
    int gained[2] = {};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].name);
        // From Home, whose first launch gives a powerup of each kind before anything is counted.
        SimOptions options = AtLevel(5, {{"level_gift_5", 1}});
        options.start = "Home";
        const Outcome o =
            Play(options,
                 std::string("button play\nwait 4\nback\nwait 0.5\ndump\nbutton level-5\nwait 0.5\ndump\n") +
                     cases[i].open +
                     "wait 0.5\ndump\nbutton level-5\nwait 0.5\ndump\n"
                     "relaunch\nbutton play\nwait 4\nback\nwait 0.5\ndump\n");
        ASSERT_EQ(o.status, 0) << o.err;
        ASSERT_EQ(o.dumps.size(), 5u);
        const Json ahead = {7, 14, 21, 28, 35, 42, 49, 56, 63, 70, 77, 84, 91, 98};
        Json withGift = ahead;
        withGift.insert(withGift.begin(), 5);
        EXPECT_EQ(o.dumps[0]["levelMap"]["gifts"], withGift);
        EXPECT_EQ(o.dumps[1]["dialogs"], Json::array({"Popups/RewardPopup"}));
        EXPECT_EQ(Wealth(o.dumps[1]), Wealth(o.dumps[0])) << "nothing before the claim";
        gained[i] = Wealth(o.dumps[2]) - Wealth(o.dumps[0]);
        EXPECT_GT(gained[i], 0);
        EXPECT_EQ(o.dumps[2]["dialogs"], Json::array());
        EXPECT_EQ(o.dumps[2]["levelMap"]["gifts"], ahead);
        EXPECT_EQ(o.dumps[3]["dialogs"], Json::array({"Popups/StartGamePopup"}))
            << "the next press opens the level";
        EXPECT_EQ(Wealth(o.dumps[3]), Wealth(o.dumps[2]));
        EXPECT_EQ(o.dumps[4]["scene"], "Level");
        EXPECT_EQ(o.dumps[4]["levelMap"]["gifts"], ahead) << "not back after a relaunch";
        EXPECT_EQ(Wealth(o.dumps[4]), Wealth(o.dumps[2]));
    }
    EXPECT_EQ(gained[1], 2 * gained[0]) << "the same seed draws the same reward; the ad doubles it";
}

}  // namespace
}  // namespace chainfall::test
