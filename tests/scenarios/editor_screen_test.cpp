// The level checker ("Editor") as a developer meets it, through `chainfall sim --start Editor`:
// the number field and its buttons, play through the normal start popup, and the check of every
// level with its messages, on a folder of fixture levels.
#include "screens/editor_screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/runtime.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/services/log.h"
#include "platform/ui/graphics.h"
#include "tools/sim_runner.h"
#include "tools/sim_script.h"
#include "widgets/number_field.h"

namespace chainfall::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The Editor scene open in a sim runner; `assets` replaces the game's assets.
class Checker {
public:
    // A constructor cannot use gtest's fatal assertions, so the outcome of Start is kept in
    // started, and each test asserts it before its first Play.
    explicit Checker(const fs::path& assets = CHAINFALL_SOURCE_ASSETS) : runner(Options(assets)) {
        platform::Log::SetMinimumLevel(platform::LogLevel::Error);
        started = runner.Start(err);
    }

    // Runs the lines on the open scene; the dumps they printed.
    std::vector<Json> Play(const std::string& script) {
        // The whole script is parsed before its first command runs, so a mistake in a late line
        // throws with the scene untouched.
        std::istringstream in(script);
        std::ostringstream out;
        SimScriptError error;
        const auto parsed = SimScript::Parse(in, error);
        if (!parsed) throw std::invalid_argument(error.message);
        // Commands run on the scene as the last Play left it. The first one that fails ends the
        // loop, and the dumps printed up to then are still returned, which is why callers check
        // their number and show err.
        for (const SimCommand& command : parsed->commands)
            if (!runner.Execute(command, out, err, status)) break;
        std::vector<Json> dumps;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) dumps.push_back(Json::parse(line));
        return dumps;
    }

    // Searches the scene again on each call, and throws instead of returning null, so callers can
    // dereference the result at once.
    EditorScreen& Screen() {
        for (const auto& root : runner.Runtime().CurrentScene().Roots())
            if (auto* screen = root->GetComponentInChildren<EditorScreen>()) return *screen;
        throw std::logic_error("no EditorScreen in the scene");
    }
    std::string Field() { return Screen().input->Value(); }
    std::string Result() { return Screen().txtDebug->Value; }

    bool started = false;
    int status = 0;
    std::ostringstream err;

private:
    static SimOptions Options(const fs::path& assets) {
        SimOptions options;
        options.start = "Editor";
        options.assetsRoot = assets;
        options.graphics = true;  // the check looks the goals' pictures up
        return options;
    }

    SimRunner runner;
};

TEST(EditorScreen, OpensWithLevelOneGivesEveryPowerupAndTakesTypedDigits) {
    Checker checker;
    ASSERT_TRUE(checker.started) << checker.err.str();
    const auto dumps = checker.Play("dump");
    ASSERT_EQ(dumps.size(), 1u) << checker.err.str();
    EXPECT_EQ(dumps[0]["scene"], "Editor");
    for (const char* tool : {"crusher", "bomb", "swap", "colorbomb"}) EXPECT_EQ(dumps[0]["stock"][tool], 999);
    for (const char* button : {"sub-level", "add-level", "play", "check-all-level"}) {
        const auto& buttons = dumps[0]["buttons"];
        EXPECT_NE(std::find(buttons.begin(), buttons.end(), button), buttons.end()) << button;
    }
    EXPECT_EQ(checker.Field(), "1");

    // The field takes typed digits only, at most MaxDigits; backspace takes the last one away.
    checker.Screen().input->SetValue("");
    // The letter and the dash are dropped and the digits around them kept. The field is emptied
    // first because it opens with 1, which would otherwise stay in front.
    checker.Play("type 1a2-3");
    EXPECT_EQ(checker.Field(), "123");
    checker.Screen().input->Type("\b");
    EXPECT_EQ(checker.Field(), "12");
    // Nine digits typed after the 12 already there would make eleven, so the field has to cut the
    // input. Only the length is checked, not which digits stay.
    checker.Play("type 987654321");
    EXPECT_EQ(checker.Field().size(), NumberField::MaxDigits);
}

TEST(EditorScreen, MinusAndPlusStepTheNumberAndMinusStopsAtOne) {
    struct Case {
        const char* shown;
        bool plus;
        const char* after;
    };
    Checker checker;
    ASSERT_TRUE(checker.started) << checker.err.str();
    // An empty field steps like 0: plus gives 1, and minus, which would go below 1, is held at 1.
    // The last case carries into a seventh digit. Each case sets the field itself, so none depends
    // on the one before.
    for (const Case& c :
         {Case{"1", false, "1"}, Case{"7", false, "6"}, Case{"0", false, "1"}, Case{"", false, "1"},
          Case{"", true, "1"}, Case{"41", true, "42"}, Case{"999999", true, "1000000"}}) {
        checker.Screen().input->SetValue(c.shown);
        checker.Play(c.plus ? "button add-level" : "button sub-level");
        EXPECT_EQ(checker.Field(), c.after) << "'" << c.shown << "' " << (c.plus ? "plus" : "minus");
        EXPECT_EQ(checker.Screen().level, std::stoi(c.after));
    }
}

TEST(EditorScreen, ParseLevelReadsADecimalNumberAndCountsAnythingElseAsZero) {
    struct Case {
        const char* text;
        int32_t level;
    };
    // The whole text has to be a number, so 12x gives 0 and not 12. 2147483648 is one more than an
    // int32_t can hold and gives 0 instead of wrapping round. A minus sign is read, so a caller
    // can get a negative level.
    for (const Case& c : {Case{"42", 42}, Case{"007", 7}, Case{"", 0}, Case{"abc", 0}, Case{"12x", 0},
                          Case{"2147483648", 0}, Case{"-3", -3}})
        EXPECT_EQ(EditorScreen::ParseLevel(c.text), c.level) << c.text;
}

TEST(EditorScreen, PlayOpensTheStartPopupOfALevelThatExistsAndNothingElse) {
    struct Case {
        const char* shown;
        bool opens;
    };
    Checker checker;
    ASSERT_TRUE(checker.started) << checker.err.str();
    // The level that opens comes last, because its popup is still open afterwards and would show
    // up in the dialogs of a later case.
    for (const Case& c : {Case{"0", false}, Case{"9999", false}, Case{"12", true}}) {
        checker.Screen().input->SetValue(c.shown);
        const auto dumps = checker.Play("button play\nwait 1\ndump");
        ASSERT_EQ(dumps.size(), 1u) << checker.err.str();
        EXPECT_EQ(dumps[0]["dialogs"], c.opens ? Json::array({"Popups/StartGamePopup"}) : Json::array())
            << c.shown;
    }
}

// A copy of the game's assets whose levels are `levels`, 1.json on.
class FixtureAssets {
public:
    // The process id keeps test programs running side by side apart, and the counter keeps the
    // folders of one program apart.
    explicit FixtureAssets(const std::vector<Json>& levels)
        : root(fs::temp_directory_path() /
               ("chainfall_editor_" + std::to_string(getpid()) + "_" + std::to_string(counter++))) {
        fs::create_directories(root / "Levels");
        for (const auto& entry : fs::directory_iterator(CHAINFALL_SOURCE_ASSETS))
            if (entry.path().filename() != "Levels")
                fs::create_directory_symlink(entry.path(), root / entry.path().filename());
        // Level files count from 1, so levels[0] becomes 1.json. Each temporary stream closes at
        // the end of its statement, so the files are complete before a runner reads them.
        for (size_t i = 0; i < levels.size(); ++i)
            std::ofstream(root / "Levels" / (std::to_string(i + 1) + ".json")) << levels[i].dump();
    }
    ~FixtureAssets() {
        std::error_code ignored;
        // remove_all deletes the links themselves and does not follow them, so the real assets
        // stay. The error_code overload keeps a failure from throwing out of the destructor.
        fs::remove_all(root, ignored);
    }
    fs::path root;

private:
    static inline int counter = 0;
};

Json GoodLevel() {
    std::ifstream in(fs::path(CHAINFALL_SOURCE_ASSETS).parent_path() /
                     "tests/fixtures/check_levels/good/1.json");
    return Json::parse(in);
}

// position counts from 0 and the colour's name from 1: position 2 gives RandomColor3, the last of
// the three available colours, and position 5 gives RandomColor6, past the end of the list.
Json WithRandomColourGoal(int position) {
    Json level = GoodLevel();
    level["AvailableColors"] = {"Color1", "Color2", "Color3"};
    level["Goals"] = {{{"Type", "CollectRandomTiles"},
                       {"RandomColorTileType", "RandomColor" + std::to_string(position + 1)},
                       {"Amount", 10}}};
    return level;
}

TEST(EditorScreen, CheckingAllLevelsNamesTheFirstThatFailsOrCountsThemAll) {
    struct Case {
        const char* name;
        // Json::array() is written as [], which is valid JSON but not a level record; an empty
        // vector leaves the Levels folder without files.
        std::vector<Json> levels;
        const char* result;
    };
    const std::vector<Case> cases = {
        {"all good", {GoodLevel(), WithRandomColourGoal(2), GoodLevel()}, "Debug: Done load: 3 levels"},
        {"a random colour beyond the list",
         {GoodLevel(), WithRandomColourGoal(5), GoodLevel()},
         "Debug: Can't load level: 2"},
        {"a record that does not load",
         {GoodLevel(), GoodLevel(), Json::array()},
         "Debug: Can't load level: 3"},
        {"no levels", {}, "Debug: Null all levels"},
    };
    for (const Case& c : cases) {
        // Declared before checker, so the folder outlives the runner that reads it.
        FixtureAssets assets(c.levels);
        Checker checker(assets.root);
        ASSERT_TRUE(checker.started) << c.name << ": " << checker.err.str();
        checker.Play("button check-all-level");
        EXPECT_EQ(checker.Result(), c.result) << c.name;
    }
}

}  // namespace
}  // namespace chainfall::test
