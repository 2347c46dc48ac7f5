/*
 * Checks how SimScript::Parse turns text into a list of commands and how ValidateCells then holds
 * their cells against a board size. Parse gives an empty result and fills the error message when a
 * line is malformed. It is given no board, so a well-formed cell that lies too far out parses and
 * is caught only by ValidateCells, which returns the problem, or nothing when all cells fit.
 */
#include "tools/sim_script.h"

#include <gtest/gtest.h>

#include <sstream>

namespace chainfall {
namespace {

TEST(SimScript, ParsesEveryCommandAndSkipsComments) {
    std::istringstream in(
        "# a turn\n"
        "press 0 1\n"
        "drag 1 1   # along the row\n"
        "release\n"
        "\n"
        "swipe 0 0 1 0 2 0\n"
        "tap 2 1\nwait 0.5\nsettle\npowerup bomb\ndump\nshot out.png\n");
    SimScriptError error;
    auto script = SimScript::Parse(in, error);
    ASSERT_TRUE(script) << error.message;
    using K = SimCommand::Kind;
    std::vector<K> kinds;
    for (auto& c : script->commands) kinds.push_back(c.kind);
    EXPECT_EQ(kinds, (std::vector<K>{K::Press, K::Drag, K::Release, K::Swipe, K::Tap, K::Wait, K::Settle,
                                     K::Powerup, K::Dump, K::Shot}));
    EXPECT_EQ(script->commands[0].line, 2);
    // Six numbers make three X Y pairs.
    EXPECT_EQ(script->commands[3].cells.size(), 3u);
    EXPECT_FLOAT_EQ(script->commands[5].seconds, 0.5f);
    EXPECT_EQ(script->commands[7].argument, "bomb");
}

// The three bytes are the UTF-8 byte order mark; left in place they would become part of the first
// word and "wait" would not be recognised. The hex escape ends at the w, which is no hex digit; a
// command starting with a to f would be read into it. The wait of 3600 seconds is also the longest
// one accepted.
TEST(SimScript, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
    std::istringstream in("\xEF\xBB\xBFwait 3600\nrelaunch\n");
    SimScriptError error;
    auto script = SimScript::Parse(in, error);
    ASSERT_TRUE(script) << error.message;
    ASSERT_EQ(script->commands.size(), 2u);
    EXPECT_EQ(script->commands[0].kind, SimCommand::Kind::Wait);
}

TEST(SimScript, MalformedLinesNameTheirLine) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"press 1\n", "line 1: press needs X Y"},
        {"dump\nswipe 0 0\n", "line 2: swipe needs at least two cells"},
        {"\n\nwait soon\n", "line 3: wait needs a number of seconds"},
        {"wait -1\n", "line 1: wait needs a number of seconds"},
        // 4e7 once overflowed the frame count (undefined) and did nothing.
        {"wait 4e7\n", "line 1: wait is at most 3600 seconds, got 4e7"},
        {"wait 3600.5\n", "line 1: wait is at most 3600 seconds, got 3600.5"},
        {"clock 1e30\n", "line 1: clock is at most 3153600000 seconds, got 1e30"},
        {"relaunch 1e20\n", "line 1: relaunch is at most 3153600000 seconds, got 1e20"},
        {"jump 1 2\n", "line 1: unknown command \"jump\""},
        {"powerup hammer\n", "line 1: unknown powerup \"hammer\""},
        {"release now\n", "line 1: release takes no arguments"},
        {"drag 1 x\n", "line 1: drag needs X Y: \"x\" is not a cell coordinate"},
        {"swipe 0 0 1 1 2 2 extra\n", "line 1: swipe X1 Y1 X2 Y2 ...: \"extra\" is not a cell coordinate"},
        {"swipe 0 0 1 1 2\n", "line 1: swipe X1 Y1 X2 Y2 ...: the cells come in X Y pairs, and 2 has no Y"},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        SimScriptError error;
        EXPECT_FALSE(SimScript::Parse(in, error)) << c.text;
        // rfind with position 0 can match only at the start, so this is a prefix check: the
        // message must begin with the expected text and may go on after it.
        EXPECT_EQ(error.message.rfind(c.message, 0), 0u) << error.message;
    }
}

TEST(SimScript, CellsOutsideTheBoardAreErrors) {
    std::istringstream in("tap 0 0\nswipe 0 0 1 0 3 0\n");
    SimScriptError error;
    auto script = SimScript::Parse(in, error);
    ASSERT_TRUE(script);
    // Columns count from 0, so x = 3 is the last column of a board 4 wide and just outside one 3
    // wide. A false result here means that no problem was found.
    EXPECT_FALSE(script->ValidateCells(4, 2));
    auto problem = script->ValidateCells(3, 2);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->line, 2);
    EXPECT_NE(problem->message.find("(3, 0) is outside the 3 x 2 board"), std::string::npos);
}

}  // namespace
}  // namespace chainfall
