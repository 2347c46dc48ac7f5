// The time to the next life that the screens show is the one the game keeps, also after the wall
// clock jumps (a phone woken after a while).
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "platform/runtime/runtime.h"
#include "platform/scene/game_object.h"
#include "platform/services/log.h"
#include "platform/ui/graphics.h"
#include "tools/sim_runner.h"
#include "tools/sim_script.h"
#include "widgets/buy_lives_widget.h"

namespace chainfall::test {
namespace {

// Searches the roots of the current scene in order and returns the first widget found, or null
// when there is none. The scene keeps ownership, so the test looks the widget up again after each
// step.
const BuyLivesWidget* LivesWidget(platform::Runtime& runtime) {
    std::vector<BuyLivesWidget*> found;
    for (const auto& root : runtime.CurrentScene().Roots()) root->GetComponentsInChildren(found);
    return found.empty() ? nullptr : found.front();
}

TEST(LivesCountdown, TheScreenShowsTheSecondsTheDumpReports) {
    platform::Log::SetMinimumLevel(platform::LogLevel::Error);
    SimOptions options;
    options.start = "Home";
    options.lives = 2;
    options.assetsRoot = CHAINFALL_SOURCE_ASSETS;
    SimRunner runner(options);
    std::ostringstream err;
    ASSERT_TRUE(runner.Start(err)) << err.str();
    // The steps run one after another in the same game, so their time adds up. Waiting 1.1 seconds
    // after a clock jump lets over a second of game time pass before the text is compared.
    for (const char* step : {"wait 1.1", "wait 61", "clock 300\nwait 1.1", "clock 1000\nwait 1.1"}) {
        SCOPED_TRACE(step);
        std::istringstream text(std::string(step) + "\ndump\n");
        SimScriptError error;
        const auto script = SimScript::Parse(text, error);
        ASSERT_TRUE(script) << error.message;
        // Each step writes to a fresh stream, which then holds a single dump and parses as one
        // document.
        std::ostringstream out;
        int status = SimOk;
        for (const SimCommand& command : script->commands)
            ASSERT_TRUE(runner.Execute(command, out, err, status));
        const auto dump = nlohmann::json::parse(out.str());
        const BuyLivesWidget* widget = LivesWidget(runner.Runtime());
        ASSERT_NE(widget, nullptr);
        ASSERT_NE(widget->timeToNextLifeText, nullptr);
        ASSERT_FALSE(dump["nextLifeSeconds"].is_null());
        // The expected text comes from the widget's own formatter, so this compares the seconds,
        // not the layout of the text.
        EXPECT_EQ(widget->timeToNextLifeText->Value, BuyLivesWidget::FormatTimeLeft(dump["nextLifeSeconds"]));
    }
}

}  // namespace
}  // namespace chainfall::test
