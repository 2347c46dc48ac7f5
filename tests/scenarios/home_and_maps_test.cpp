// Home, map selection and their popups as a player meets them, through `chainfall sim`'s runner:
// the way into a level and back, locked maps, the settings with the progress reset, rating, the
// sound switches across a relaunch and a finished map's stars.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "audio/sound_manager.h"
#include "platform/prefs/sqlite_preferences.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/services/log.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "progress/join_game_helper.h"
#include "scenarios/scenario.h"
#include "screens/home_screen.h"
#include "screens/select_map_button.h"
#include "screens/select_map_screen.h"
#include "tools/sim_runner.h"
#include "widgets/sound_switch.h"

namespace chainfall::test {
namespace {

// The update button of the map popup and both rate buttons have to open exactly this page; a dump
// lists opened pages under "opened".
constexpr const char* StoreUrl = "https://play.google.com/store/apps/details?id=com.chainfall.game";

// Three long chains that win level 1 with seed 1.
constexpr const char* WinsLevel1 =
    "swipe 0 3 1 4 1 5 2 5 3 5 4 5 5 5 4 6 5 6\nsettle\n"
    "swipe 0 1 0 2 0 3 0 4 1 3 2 4\nsettle\n"
    "swipe 0 3 1 4 1 5 1 6 2 5 3 5 3 6\nsettle\n";

// A run whose runner stays for a look at the game it leaves.
class GameRun {
public:
    // Prepared runs before runner is constructed, so the log level and the assets are already set
    // when the runner comes to life.
    explicit GameRun(SimOptions options) : runner(Prepared(std::move(options))) {}

    // Run takes the whole script, from launching the game to the last command, so each test makes
    // one Play per GameRun and then looks at what is left. A line of output that is not JSON makes
    // the parse throw.
    std::vector<Json> Play(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        status = runner.Run(in, out, err);
        std::vector<Json> dumps;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) dumps.push_back(Json::parse(line));
        return dumps;
    }
    template <class T>
    T* Find() {
        // Looks through the scene that is current now, so after a script with scene changes or a
        // relaunch it finds the component of the last scene. Null when no root holds one.
        for (const auto& root : runner.Runtime().CurrentScene().Roots())
            if (T* found = root->GetComponentInChildren<T>()) return found;
        return nullptr;
    }
    platform::Preferences& Prefs() { return runner.Runtime().Prefs(); }

    // Not 0 before Play, so a run that was never played cannot pass for a successful one.
    int status = -1;
    std::ostringstream err;

private:
    // Takes the options by value and sets the assets whatever the caller chose; the rest passes
    // through unchanged.
    static SimOptions Prepared(SimOptions options) {
        platform::Log::SetMinimumLevel(platform::LogLevel::Error);
        options.assetsRoot = CHAINFALL_SOURCE_ASSETS;
        return options;
    }
    SimRunner runner;
};

SimOptions Launch(const char* scene) {
    SimOptions options;
    options.start = scene;
    return options;
}

// Goes straight into a level instead of a scene. The text is a level number or the path of a
// fixture, as the callers below show.
SimOptions Level(const std::string& level) {
    SimOptions options;
    options.level = level;
    return options;
}

// Level 1 won, then the game closed and opened again at Home.
std::string AfterAWin() {
    // The 40 seconds give the award and the win popup time to finish, so the progress is complete
    // before the game closes.
    return std::string(WinsLevel1) + "wait 40\nrelaunch\n";
}

TEST(HomeAndMaps, AFirstGameStartsLevelOneAtOnce) {
    GameRun run(Launch("Home"));
    // With no progress saved, Play skips the map and its start popup; the next test shows the
    // longer way once level 1 is won.
    const auto dumps = run.Play("button play\nwait 3\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err.str();
    EXPECT_EQ(dumps.at(0)["scene"], "Game");
    EXPECT_EQ(dumps.at(0)["level"], 1);
}

TEST(HomeAndMaps, PlayOpensThePlayersMapWhoseStartPopupLeadsIntoTheLevel) {
    GameRun run(Level("1"));
    // The two play buttons are different ones: the first is Home's and leads to the map, the
    // second is the start popup's and leads into the level. Level 2 is offered because level 1 has
    // been won.
    const auto dumps = run.Play(AfterAWin() + "dump\nbutton play\nwait 3\ndump\nbutton play\nwait 4\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err.str();
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0]["scene"], "Home");
    EXPECT_EQ(dumps[1]["scene"], "Level");
    EXPECT_EQ(dumps[1]["map"], 0);
    EXPECT_EQ(dumps[1]["dialogs"], Json::array({"Popups/StartGamePopup"}));
    EXPECT_EQ(dumps[2]["scene"], "Game");
    EXPECT_EQ(dumps[2]["level"], 2);
}

TEST(HomeAndMaps, TheLevelMapGoesBackToMapSelectionWhoseMapOpensItAgainAndWhoseBackGoesHome) {
    GameRun run(Launch("Level"));
    // The buttons count maps from 1 and the dumps from 0, so map-1 gives map 0. Opening the map
    // brings up its start popup each time, so a plain back has to close that popup before the
    // map's own back button is pressed. The last two back buttons go from the map to the map
    // selection, and from there to Home.
    const auto dumps = run.Play(
        "back\nwait 0.3\n"  // the start popup the map opened
        "button back\nwait 2\ndump\n"
        "button map-1\nwait 2\ndump\n"
        "back\nwait 0.3\nbutton back\nwait 2\nbutton back\nwait 2\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err.str();
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0]["scene"], "SelectMap");
    EXPECT_EQ(dumps[1]["scene"], "Level");
    EXPECT_EQ(dumps[1]["map"], 0);
    EXPECT_EQ(dumps[1]["dialogs"], Json::array({"Popups/StartGamePopup"}));
    EXPECT_EQ(dumps[2]["scene"], "Home");
}

// A map not reached yet scrolls back to the player's; the island of the maps to come says they
// come with an update, which opens the store page.
TEST(HomeAndMaps, ALockedMapCannotBeStartedAndAMapToComeShowsTheMapPopup) {
    GameRun run(Launch("SelectMap"));
    // The first tap, on a map not reached yet, has to leave the scene and its dialogs as they
    // were. The scroll moves the strip towards the later islands before map-7 is tapped, and the
    // popup is closed again before map-6 is tried.
    const auto dumps = run.Play(
        "button map-2\nwait 1\ndump\n"
        "scroll -3000\nwait 1\nbutton map-7\nwait 0.5\ndump\n"
        "button update\ndump\nbutton close-dialog\nwait 0.5\n"
        "button map-6\nwait 1\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err.str();
    ASSERT_EQ(dumps.size(), 4u);
    EXPECT_EQ(dumps[0]["scene"], "SelectMap");
    EXPECT_EQ(dumps[0]["dialogs"], Json::array());
    EXPECT_EQ(dumps[1]["scene"], "SelectMap");
    EXPECT_EQ(dumps[1]["dialogs"], Json::array({"Popups/OpenMapLockPopup"}));
    // While the popup is open only its own buttons are offered, not the islands behind it.
    EXPECT_EQ(dumps[1]["buttons"], (std::vector<std::string>{"update", "close-dialog"}));
    EXPECT_EQ(dumps[2]["opened"], Json::array({StoreUrl}));
    EXPECT_EQ(dumps[3]["scene"], "SelectMap") << "map 6 is locked too";
    EXPECT_EQ(dumps[3]["dialogs"], Json::array());
    const auto* screen = run.Find<SelectMapScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->maps.at(0)->Shown(), SelectMapButton::Look::Current);
    // Starts at 1 because map 0 is the one a new player is on.
    for (int map = 1; map < SelectMapScreen::Islands; ++map)
        EXPECT_EQ(screen->maps.at(size_t(map))->Shown(), SelectMapButton::Look::Locked) << map;
}

// The player on level 150 (map 2): a map entered for the first time is scrolled to once, from the
// one before it; a later map's island scrolls back to the player's.
TEST(HomeAndMaps, MapSelectionScrollsToANewMapOnceAndALockedIslandBackToThePlayersMap) {
    SimOptions options = Launch("SelectMap");
    // IndexMap counts from 0, so 1 is the second map, the one level 150 belongs to.
    // UnlockedNextMap set to 1 asks for the scroll and has to be 0 again afterwards.
    options.prefs = {{PrefKeys::NextLevel, 150}, {PrefKeys::IndexMap, 1}, {PrefKeys::UnlockedNextMap, 1}};
    GameRun run(options);
    run.Play("wait 1\n");
    ASSERT_EQ(run.status, 0) << run.err.str();
    const auto* screen = run.Find<SelectMapScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->currentMap, 1);
    EXPECT_FLOAT_EQ(screen->tranMaps->AnchoredPosition().y, SelectMapScreen::StripY(1));
    EXPECT_EQ(run.Prefs().GetInt(PrefKeys::UnlockedNextMap), 0) << "scrolled once";
    EXPECT_EQ(screen->maps.at(1)->Shown(), SelectMapButton::Look::Current);
    EXPECT_EQ(screen->maps.at(0)->Shown(), SelectMapButton::Look::Completed);

    SimOptions later = Launch("SelectMap");
    // The same player without UnlockedNextMap, so no first scroll is due and the final position
    // comes from the tap on the locked island alone.
    later.prefs = {{PrefKeys::NextLevel, 150}, {PrefKeys::IndexMap, 1}};
    GameRun locked(later);
    locked.Play("scroll -3000\nwait 1\nbutton map-5\nwait 1\n");
    ASSERT_EQ(locked.status, 0) << locked.err.str();
    const auto* after = locked.Find<SelectMapScreen>();
    ASSERT_NE(after, nullptr);
    EXPECT_FLOAT_EQ(after->tranMaps->AnchoredPosition().y, SelectMapScreen::StripY(1));
}

// Declining keeps everything; yes locks every level again, and only that.
TEST(HomeAndMaps, TheResetWipesProgressOnlyAfterTheConfirmation) {
    GameRun run(Level("1"));
    // The dumps show, in order, the state before, the open question, the question declined, the
    // question accepted, and the game started after that. close-dialog closes only the top dialog,
    // so after declining the settings are still open for the second try.
    const auto dumps = run.Play(AfterAWin() +
                                "dump\nbutton settings\nbutton reset-progress\nwait 0.5\ndump\n"
                                "button close-dialog\nwait 0.5\ndump\n"
                                "button reset-progress\nwait 0.5\nbutton accept\nwait 0.5\ndump\n"
                                "button close-dialog\nwait 0.5\nbutton play\nwait 3\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err.str();
    ASSERT_EQ(dumps.size(), 5u);
    const Json& before = dumps[0];
    // The win must have left progress behind; without it the checks after the reset would pass
    // with nothing wiped.
    ASSERT_EQ(before["nextLevel"], 2);
    ASSERT_FALSE(before["levelStars"].empty());
    EXPECT_EQ(dumps[1]["dialogs"], Json::array({"Popups/SettingsPopup", "Popups/ConfirmationPopup"}));
    // Neither opening the question nor declining it may change anything.
    for (size_t i : {1u, 2u}) {
        EXPECT_EQ(dumps[i]["nextLevel"], 2) << i;
        EXPECT_EQ(dumps[i]["levelStars"], before["levelStars"]) << i;
    }
    EXPECT_EQ(dumps[2]["dialogs"], Json::array({"Popups/SettingsPopup"}));
    const Json& after = dumps[3];
    EXPECT_EQ(after["dialogs"], Json::array({"Popups/SettingsPopup"}));
    EXPECT_EQ(after["nextLevel"], 1);
    EXPECT_EQ(after["levelStars"], Json::object());
    for (const char* kept : {"coins", "lives", "stock"}) EXPECT_EQ(after[kept], before[kept]) << kept;
    // The list is compared as a whole, so it also proves that reset-progress is no longer among
    // the buttons.
    EXPECT_EQ(after["buttons"], (std::vector<std::string>{"music", "sound", "rate", "close-dialog"}))
        << "the reset is spent";
    EXPECT_EQ(dumps[4]["scene"], "Game");
    EXPECT_EQ(dumps[4]["level"], 1) << "a first game again";
}

TEST(HomeAndMaps, MusicAndSoundSwitchesHoldAcrossARelaunchFromHomeAndFromTheSettings) {
    struct Case {
        const char* script;
        // Both settings start switched on, and each button flips its own. In the fifth case both
        // go off, the relaunch keeps them off, and sound is flipped on again, which leaves music
        // off and sound on.
        bool music, sound;
    } cases[] = {
        {"button music\n", false, true},  // each switch shows its own setting
        {"button sound\n", true, false},
        {"button music\nrelaunch\n", false, true},
        {"button sound\nrelaunch\n", true, false},
        {"button music\nbutton sound\nrelaunch\nbutton sound\nrelaunch\n", false, true},
        {"button settings\nbutton music\nbutton sound\nrelaunch\n", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        GameRun run(Launch("Home"));
        run.Play(c.script);
        ASSERT_EQ(run.status, 0) << run.err.str();
        // The same setting is checked in three places, the saved value, the sound manager and the
        // switch on Home, because each could fall out of step with the others.
        EXPECT_EQ(run.Prefs().GetInt(PrefKeys::MusicEnabled), c.music ? 1 : 0);
        EXPECT_EQ(run.Prefs().GetInt(PrefKeys::SoundEnabled), c.sound ? 1 : 0);
        ASSERT_NE(SoundManager::Existing(), nullptr);
        EXPECT_EQ(SoundManager::Existing()->IsMusic(), c.music);
        EXPECT_EQ(SoundManager::Existing()->IsSound(), c.sound);
        // The script with the settings popup ends in a relaunch, so there too Home is the scene to
        // look at, and its switches have to show what was changed in the popup.
        const HomeScreen* home = run.Find<HomeScreen>();
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(home->musicButton->IsOn(), c.music) << "the switch shows the saved setting";
        EXPECT_EQ(home->soundButton->IsOn(), c.sound);
    }
}

TEST(HomeAndMaps, RatingFromHomeOrTheSettingsOpensTheStorePageAndEndsThePrompt) {
    for (const char* script : {"button rate\ndump\n", "button settings\nbutton rate\ndump\n"}) {
        SCOPED_TRACE(script);
        GameRun run(Launch("Home"));
        const auto dumps = run.Play(script);
        ASSERT_EQ(run.status, 0) << run.err.str();
        EXPECT_EQ(dumps.at(0)["opened"], Json::array({StoreUrl}));
        // Here 1 means that the prompt is over, although the key's name suggests the opposite.
        EXPECT_EQ(run.Prefs().GetInt(PrefKeys::ShowRate), 1);
    }
}

// The last level of a map won with every other level of it won before: its island shows the
// fewest stars any of its levels earned.
TEST(HomeAndMaps, FinishingAMapShowsItsStarsOnItsIsland) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("chainfall-map-stars-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        // The inner block ends the life of this object before the run opens the same folder with
        // preferences of its own.
        platform::SqlitePreferences prefs(platform::SqlitePreferences::DefaultPath(folder));
        prefs.SetInt(PrefKeys::NextLevel, 100);
        // Levels 1 to 99 get three stars, except level 50 with two, so the fewest stars among them
        // are two.
        for (int level = 1; level < 100; ++level)
            prefs.SetInt(PrefKeys::LevelStars(level), level == 50 ? 2 : 3);
    }
    SimOptions options = Level(ScenarioFixture("100.json"));  // level 1's board, played as level 100
    options.dataDir = folder;
    options.graphics = true;
    GameRun run(options);
    // The wait lets the award end and the win popup open, since next is a button of that popup.
    const auto dumps = run.Play(std::string(WinsLevel1) + "wait 40\ndump\nbutton next\nwait 3\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err.str();
    ASSERT_EQ(dumps.size(), 2u);
    ASSERT_EQ(dumps[0]["state"], "won");
    // Level 100 counts towards the map as well: if it earned one star the island shows one, and if
    // it earned three the two of level 50 still decide.
    const int expected = std::min(2, int(dumps[0]["levelStars"]["100"]));
    EXPECT_EQ(dumps[1]["scene"], "SelectMap") << "the next level opens a new map";
    EXPECT_EQ(run.Prefs().GetInt(PrefKeys::MinStarMap(0)), expected);
    const auto* screen = run.Find<SelectMapScreen>();
    ASSERT_NE(screen, nullptr);
    const SelectMapButton& first = *screen->maps.at(0);
    EXPECT_EQ(first.Shown(), SelectMapButton::Look::Completed);
    // If both were the same sprite, the loop below would pass whatever the island shows.
    ASSERT_NE(first.onStarSprite, first.offStarSprite);
    // With two expected stars, images 0 and 1 have to be lit and the rest unlit.
    for (size_t i = 0; i < first.imgStars.size(); ++i)
        EXPECT_EQ(first.imgStars[i]->sprite, int(i) < expected ? first.onStarSprite : first.offStarSprite)
            << i;
    EXPECT_EQ(screen->maps.at(1)->Shown(), SelectMapButton::Look::Current);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace chainfall::test
