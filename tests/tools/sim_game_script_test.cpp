/*
 * Feeds script text to SimScript::Parse and checks the commands it returns or the error it
 * reports. Nothing is run: the tests cover the reading of the commands used around a level, such
 * as button, clock and relaunch. Good scripts are judged by the kind, argument and seconds of each
 * command, faulty ones by the start of the message.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "tools/sim_script.h"

namespace chainfall {
namespace {

// An empty result means the script was refused, and error then holds the reason.
std::optional<SimScript> Parse(const std::string& text, SimScriptError& error) {
    std::istringstream in(text);
    return SimScript::Parse(in, error);
}

TEST(SimGameScript, ParsesTheCommandsAroundALevel) {
    SimScriptError error;
    auto script = Parse(
        "button double-coin-and-next\nback\nclock 90.5\nad skipped\npurchase cancelled\nrelaunch\n"
        "relaunch 3000\nscroll -250\n",
        error);
    ASSERT_TRUE(script) << error.message;
    using K = SimCommand::Kind;
    std::vector<K> kinds;
    for (auto& c : script->commands) kinds.push_back(c.kind);
    EXPECT_EQ(kinds, (std::vector<K>{K::Button, K::Back, K::Clock, K::Ad, K::Purchase, K::Relaunch,
                                     K::Relaunch, K::Scroll}));
    const auto& c = script->commands;
    EXPECT_EQ(c[0].argument, "double-coin-and-next");
    EXPECT_FLOAT_EQ(c[2].seconds, 90.5f);
    EXPECT_EQ(c[3].argument, "skipped");
    EXPECT_EQ(c[4].argument, "cancelled");
    // A relaunch without a number is accepted and means zero seconds.
    EXPECT_FLOAT_EQ(c[5].seconds, 0);
    EXPECT_FLOAT_EQ(c[6].seconds, 3000);
    // A scroll keeps its distance in the seconds field and may be negative, while a negative clock
    // is refused.
    EXPECT_FLOAT_EQ(c[7].seconds, -250);
}

TEST(SimGameScript, MalformedLinesNameTheirLine) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"button\n", "line 1: button needs the name of a button"},
        {"button a b\n", "line 1: button needs the name"},
        {"dump\nback now\n", "line 2: back takes no arguments"},
        {"clock -5\n", "line 1: clock needs a number of seconds"},
        {"clock\n", "line 1: clock needs"},
        {"ad maybe\n", "line 1: ad needs one of watched, skipped, failed"},
        {"purchase\n", "line 1: purchase needs one of ok, cancelled, failed"},
        {"relaunch 1 2\n", "line 1: relaunch takes"},
        {"relaunch soon\n", "line 1: relaunch takes"},
        {"scroll up\n", "line 1: scroll needs a distance"},
    };
    for (const Case& c : cases) {
        SimScriptError error;
        EXPECT_FALSE(Parse(c.text, error)) << c.text;
        // rfind with position 0 can match only at the start, so this is a prefix test, and the
        // table may give just the beginning of a message.
        EXPECT_EQ(error.message.rfind(c.message, 0), 0u) << c.text << " gave " << error.message;
    }
}

}  // namespace
}  // namespace chainfall
