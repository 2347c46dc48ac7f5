#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace chainfall {

// One line of a `chainfall sim` script.
struct SimCommand {
    enum class Kind {
        Press,
        Drag,
        Release,
        Swipe,
        Tap,
        Wait,
        Settle,
        Powerup,
        Dump,
        Shot,
        Button,
        Back,
        Clock,
        Ad,
        Purchase,
        Relaunch,
        Scroll,
        Type
    };

    Kind kind = Kind::Dump;
    int line = 0;
    std::vector<std::pair<int, int>> cells;  // press/drag/tap: one; swipe: two or more
    float seconds = 0;                       // wait, clock, relaunch; scroll: the distance (may be negative)
    std::string argument;  // powerup, button name, shot file, ad or purchase outcome, typed text
};

struct SimScriptError {
    int line = 0;
    std::string message;  // "line 3: wait needs a number of seconds"
};

// Parses the whole script; the first malformed line is the error. Cells are checked against the
// board by the caller once the level is known (ValidateCells).
struct SimScript {
    std::vector<SimCommand> commands;

    static std::optional<SimScript> Parse(std::istream& in, SimScriptError& error);
    std::optional<SimScriptError> ValidateCells(int width, int height) const;
};

}  // namespace chainfall
